#pragma once
#include <QMargins>
#include <QRect>
#include <QSize>

namespace vesk {

// The client geometry a window of client size `wanted` first takes on a screen
// whose available area is `available` (in the screen's logical pixels, so any
// scale factor is already in it), its decoration (title bar, borders) being
// `decoration`: the size shrunk until the decorated window fits, centred, and
// the title bar never above or left of the area.
QRect firstGeometry(QSize wanted, const QRect& available, const QMargins& decoration);

} // namespace vesk
