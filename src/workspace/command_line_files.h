#pragma once
#include <QStringList>

class QDir;

namespace vesk {

// The files named on the station's command line (arguments as
// QCoreApplication::arguments() gives them, the program first), each made
// absolute against currentDirectory. "--help" prints the usage and ends the
// program; so does an unknown option, with its complaint.
QStringList commandLineFiles(const QStringList& arguments, const QDir& currentDirectory);

} // namespace vesk
