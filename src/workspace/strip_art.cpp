/*
 * Paints a strip of fixed thickness whose colour runs edge, middle, edge across its short side,
 * while the long side stretches freely.
 */
#include "strip_art.h"

#include <QLinearGradient>
#include <QPainter>

namespace vesk {

StripArt::StripArt(Qt::Orientation orientation, int thickness, QColor edge, QColor middle, QWidget* parent)
    : QWidget(parent)
    , orientation_(orientation)
    , edge_(edge)
    , middle_(middle)
{
    if (orientation == Qt::Horizontal)
        setFixedHeight(thickness);
    else
        setFixedWidth(thickness);
}

void StripArt::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const bool across = orientation_ == Qt::Horizontal;
    // A horizontal strip blends from the top (0,0) down to (0,height); a vertical one blends from
    // left to right.
    QLinearGradient blend(0, 0, across ? 0 : width(), across ? height() : 0);
    blend.setColorAt(0, edge_);
    blend.setColorAt(0.5, middle_);
    blend.setColorAt(1, edge_);
    p.fillRect(rect(), blend);
}

} // namespace vesk
