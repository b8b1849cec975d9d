#pragma once
#include <QString>

namespace vesk {

// The text of an Exec key that runs program with no arguments: the path quoted,
// so blanks never split it, with the escapes the desktop entry format asks for
// inside quotes, for field codes and for string values.
QString quotedExecValue(const QString& program);

// The desktop entry of the station: opens the files it is given, also through
// its open action "Buka dengan Veskatra Loader".
QString desktopEntryText(const QString& executable);

} // namespace vesk
