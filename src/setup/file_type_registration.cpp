/*
 * Registers the station's file types with the desktop under the user's data home. It writes the
 * MIME package, one icon per file type in the hicolor theme and the desktop entry, stopping at the
 * first write that fails, then asks the MIME and desktop databases to refresh. Each file goes
 * through writeFile, which creates the file's folder and writes through QSaveFile.
 */
#include "file_type_registration.h"

#include "desktop_entry.h"
#include "file_folder.h"
#include "mime_package.h"
#include "platform/files.h"
#include "platform/launcher.h"

#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace vesk {

namespace {

bool writeFile(const QString& path, const QByteArray& contents, QString* error)
{
    if (!makeFolderOf(path, error))
        return false;
    QSaveFile file(path);
    // The chain stops at the first failing step. A QSaveFile that is not committed discards its
    // temporary file, so the target is replaced only when commit succeeds.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() && file.commit();
    if (!written)
        *error = QStringLiteral("Gagal menulis \"%1\": %2").arg(path, file.errorString());
    return written;
}

// The theme copy of an icon follows the installed icon, which is fresh at every start.
bool writeThemeIcon(const QString& installDirectory, const QString& dataHome, const FileType& type, QString* error)
{
    // Looks the icon up in the install directory ignoring case.
    const auto installed = findIgnoringCase(installDirectory.toStdString(), type.icon.installedName);
    QFile icon(QString::fromStdString(installed.string()));
    if (!icon.open(QIODevice::ReadOnly))
        return true; // an icon that is not there leaves the theme as it was
    return writeFile(themeIconFile(dataHome, type.iconName), icon.readAll(), error);
}

void refreshCache(Launcher& launcher, const QString& tool, const QString& folder)
{
    // A tool that is not on the path is skipped without an error, and the result of a started
    // refresh is not read here.
    const QString program = QStandardPaths::findExecutable(tool);
    if (!program.isEmpty())
        launcher.start(program, {folder}, QString());
}

} // namespace

QString mimePackageFile(const QString& dataHome) { return dataHome + QStringLiteral("/mime/packages/veskatra.xml"); }

QString desktopEntryFile(const QString& dataHome) { return dataHome + QStringLiteral("/applications/veskatra.desktop"); }

QString themeIconFile(const QString& dataHome, const char* iconName)
{
    return dataHome + QStringLiteral("/icons/hicolor/scalable/mimetypes/%1.svg").arg(QLatin1String(iconName));
}

bool registerFileTypes(const RegistrationPlaces& places, Launcher& launcher, QString* error)
{
    if (!writeFile(mimePackageFile(places.dataHome), mimePackageXml().toUtf8(), error))
        return false;
    for (const FileType& type : FileTypes)
        if (!writeThemeIcon(places.installDirectory, places.dataHome, type, error))
            return false;
    if (!writeFile(desktopEntryFile(places.dataHome), desktopEntryText(places.executable).toUtf8(), error))
        return false;
    // Runs after all three writes, so the databases see the new package and the new entry.
    refreshCache(launcher, QStringLiteral("update-mime-database"), places.dataHome + QStringLiteral("/mime"));
    refreshCache(launcher, QStringLiteral("update-desktop-database"),
                 places.dataHome + QStringLiteral("/applications"));
    return true;
}

} // namespace vesk
