/*
 * Shortens a path to fit a pixel width by cutting the middle of its folder part, keeping the file
 * name whole where it fits.
 */
#include "path_elide.h"

#include <QFontMetrics>

namespace vesk {

QString elidePath(const QString& path, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(path) <= width)
        return path;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = path.mid(slash + 1);
    const QString folder = path.left(slash + 1);
    const int folderWidth = width - metrics.horizontalAdvance(name);
    const QString shortFolder = metrics.elidedText(folder, Qt::ElideMiddle, folderWidth);
    // Without a slash the folder is empty, so its elision is empty too; a folder squeezed to a
    // lone ellipsis shows nothing worth keeping, so the path loses its start instead.
    if (slash < 0 || shortFolder.isEmpty() || shortFolder == QStringLiteral("\u2026"))
        return metrics.elidedText(path, Qt::ElideLeft, width);
    return shortFolder + name;
}

} // namespace vesk
