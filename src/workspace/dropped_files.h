#pragma once
#include <QStringList>

class QMimeData;

namespace vesk {

// The local files a drag carries (from a file manager); empty for anything
// else, such as text or web links.
QStringList droppedFiles(const QMimeData& data);

} // namespace vesk
