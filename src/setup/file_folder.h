#pragma once
#include <QString>

namespace vesk {

// Creates the folder that will hold the file at path (and its parents). False
// with error set to the folder and the platform's reason when it cannot.
bool makeFolderOf(const QString& path, QString* error);

} // namespace vesk
