/*
 * Collects the local file paths among a drag's URLs, in order; other URLs are skipped.
 */
#include "dropped_files.h"

#include <QMimeData>
#include <QUrl>

namespace vesk {

QStringList droppedFiles(const QMimeData& data)
{
    QStringList files;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    return files;
}

} // namespace vesk
