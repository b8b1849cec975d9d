#pragma once
#include <QString>

namespace vesk {

// What the station says about the user's files, wherever it opens or saves one.
// %1: the file's path, %2: the reason.
inline const QString OpenFailedText = QStringLiteral("Tidak dapat membuka file \"%1\": %2");
inline const QString SaveFailedText = QStringLiteral("Tidak dapat menyimpan file \"%1\": %2");
// The file dialogs' filter for Intel HEX files.
inline const QString HexFileFilter = QStringLiteral("File HEX (*.hex *.ihx);;All File (*)");

} // namespace vesk
