/*
 * Creates the parent folder of a path through std::filesystem, converting the Qt path with the
 * platform's file name encoding. On failure it reports the folder together with the system's
 * message.
 */
#include "file_folder.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace vesk {

bool makeFolderOf(const QString& path, QString* error)
{
    const QString folder = QFileInfo(path).path();
    std::error_code ec;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), ec);
    if (ec)
        *error = QStringLiteral("Gagal membuat folder \"%1\": %2").arg(folder, QString::fromStdString(ec.message()));
    return !ec;
}

} // namespace vesk
