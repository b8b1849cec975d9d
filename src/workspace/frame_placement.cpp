/*
 * Clamps the wanted size to the area left inside the decoration, centres it there, then pushes it
 * right or down so its top-left stays inside that area.
 */
#include "frame_placement.h"

namespace vesk {

QRect firstGeometry(QSize wanted, const QRect& available, const QMargins& decoration)
{
    const QRect inside = available.marginsRemoved(decoration);
    const QSize size = wanted.boundedTo(inside.size());
    QRect client(QPoint(0, 0), size);
    client.moveCenter(inside.center());
    client.moveTopLeft(QPoint(qMax(client.left(), inside.left()), qMax(client.top(), inside.top())));
    return client;
}

} // namespace vesk
