#pragma once
#include "download/download_texts.h"

#include <QString>

namespace vesk {

// The window titles and the captions the station's windows share.

// The program's name: the application's, and the title of the chip type, memory
// table and progress windows.
inline const QString StationTitle = QStringLiteral("VeskAtra Loader 5");
// Message boxes, the build result and communication failure windows, a new editor window.
inline const QString ShortTitle = QStringLiteral("VeskAtra");
// The about and programmer windows' title; with " ..." the menu item that opens the
// programmer window, in the "Layanan" button's menu and the editor's Pengaturan menu.
inline const QString ProgrammerText = QStringLiteral("Programmer");
inline const QString ProgrammerMenuText = ProgrammerText + QStringLiteral(" ...");
// The "Layanan" button's menu and the editor's "Layanan MCU" menu.
inline const QString ProgramHexFileText = QStringLiteral("Program file HEX ...");

// Buttons. A window closes with "Selesai" as the progress dialog does after a download.
inline const QString DoneText = QString::fromUtf8(DoneButtonText);
inline const QString OkText = QStringLiteral("Oke");
inline const QString CancelText = QStringLiteral("Batal");
inline const QString CloseText = QStringLiteral("Tutup");
inline const QString SaveText = QStringLiteral("Simpan");

} // namespace vesk
