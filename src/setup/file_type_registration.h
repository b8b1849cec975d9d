#pragma once
#include <QString>

namespace vesk {

class Launcher;

struct RegistrationPlaces {
    QString dataHome;         // $XDG_DATA_HOME
    QString installDirectory; // where the icons were refreshed
    QString executable;       // what the desktop entry runs
};

// Registers the source, HEX and listing file types with the desktop, under the
// user's data home: the MIME package, the icons in the icon theme and the
// desktop entry; then asks the desktop's caches to look again (when the tools
// are installed). Stops at the first file that cannot be written: false with
// error set to the file and the reason.
bool registerFileTypes(const RegistrationPlaces& places, Launcher& launcher, QString* error);

// Where registerFileTypes writes.
QString mimePackageFile(const QString& dataHome);
QString desktopEntryFile(const QString& dataHome);
QString themeIconFile(const QString& dataHome, const char* iconName);

} // namespace vesk
