#pragma once
#include <QString>
#include <QStringList>

namespace vesk::RecentFiles {

// How many files "File terakhir" offers.
inline constexpr int Kept = 5;

// The files last opened or saved, most recent first; files that no longer
// exist are left out and forgotten.
QStringList list();
// Puts `path` first (once).
void add(const QString& path);

} // namespace vesk::RecentFiles
