#pragma once
#include <QString>

class QFontMetrics;

namespace vesk {

// `path` shortened to `width` pixels by leaving out the middle of its folder,
// so the start of the path and the whole file name stay readable
// ("/home/siti/…/praktikum/blink.asm"); only a file name too long by itself
// loses its start.
QString elidePath(const QString& path, const QFontMetrics& metrics, int width);

} // namespace vesk
