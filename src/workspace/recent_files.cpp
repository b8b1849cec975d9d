/*
 * Keeps the recently used files in the station's INI settings. list drops entries that are no
 * longer files and writes the pruned list back. add stores an absolute path first, removes its
 * earlier copies and cuts the list to Kept.
 */
#include "recent_files.h"

#include "workspace/station_settings.h"

#include <QFileInfo>
#include <QSettings>

namespace vesk::RecentFiles {

namespace {

const QString Key = QStringLiteral("editor/recentFiles");

void store(const QStringList& files)
{
    QSettings settings(stationSettingsPath(), QSettings::IniFormat);
    settings.setValue(Key, files);
}

} // namespace

QStringList list()
{
    const QStringList stored = QSettings(stationSettingsPath(), QSettings::IniFormat).value(Key).toStringList();
    QStringList existing;
    for (const QString& path : stored) {
        if (QFileInfo(path).isFile())
            existing << path;
    }
    if (existing != stored)
        store(existing);
    return existing;
}

void add(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = list();
    // The path is made absolute first, so a file opened by a relative path and then by an absolute
    // one is kept only once.
    files.removeAll(absolute);
    files.prepend(absolute);
    store(files.mid(0, Kept));
}

} // namespace vesk::RecentFiles
