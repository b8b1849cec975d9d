/*
 * Paints each toolbar icon on a fresh transparent 24 by 24 pixmap: toolbarIcon sets up an
 * antialiased painter with a thin black pen and hands it to one draw function per icon, whose
 * shapes use pixel coordinates of that square.
 */
#include "toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vesk {

namespace {

// Every draw function's coordinates assume this size, so changing it would not scale them.
constexpr int IconSize = 24;

void drawArrow(QPainter& p, bool pointsLeft)
{
    QPainterPath arrow;
    // The tip sits at x 3 or 21 on the middle line y 12; the head spans y 4 to 20 at x 12, and the
    // shaft spans y 9 to 15 out to the tail, mirrored by pointsLeft.
    const qreal tip = pointsLeft ? 3 : 21;
    const qreal base = pointsLeft ? 12 : 12;
    const qreal tail = pointsLeft ? 21 : 3;
    arrow.moveTo(tip, 12);
    arrow.lineTo(base, 4);
    arrow.lineTo(base, 9);
    arrow.lineTo(tail, 9);
    arrow.lineTo(tail, 15);
    arrow.lineTo(base, 15);
    arrow.lineTo(base, 20);
    arrow.closeSubpath();
    p.setBrush(QColor(40, 120, 40));
    p.drawPath(arrow);
}

void drawPage(QPainter& p)
{
    QPainterPath page;
    page.moveTo(5, 2);
    page.lineTo(14, 2);
    page.lineTo(19, 7);
    page.lineTo(19, 22);
    page.lineTo(5, 22);
    page.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(page);
    // These two lines mark the folded top-right corner that the outline cuts off between (14,2)
    // and (19,7).
    p.drawLine(QPointF(14, 2), QPointF(14, 7));
    p.drawLine(QPointF(14, 7), QPointF(19, 7));
}

void drawFolder(QPainter& p)
{
    p.setBrush(QColor(230, 190, 80));
    p.drawRect(QRectF(2, 7, 20, 14));
    p.drawRect(QRectF(2, 4, 8, 3));
}

void drawDisk(QPainter& p)
{
    p.setBrush(QColor(40, 70, 160));
    p.drawRect(QRectF(3, 3, 18, 18));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7, 3, 10, 6));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(6, 13, 12, 8));
}

void drawPrinter(QPainter& p)
{
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7, 2, 10, 8));
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(QRectF(3, 10, 18, 8));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7, 15, 10, 7));
}

void drawChip(QPainter& p)
{
    p.setBrush(QColor(50, 50, 50));
    p.drawRect(QRectF(6, 3, 12, 18));
    p.setPen(QPen(QColor(180, 180, 180), 1.5));
    // y takes 5, 9, 13 and 17, so four pins stick out on each side of the body.
    for (int y = 5; y <= 19; y += 4) {
        p.drawLine(QPointF(2, y), QPointF(6, y));
        p.drawLine(QPointF(18, y), QPointF(22, y));
    }
}

void drawCheck(QPainter& p)
{
    p.setBrush(QColor(255, 240, 200));
    p.drawEllipse(QRectF(2, 2, 20, 20));
    p.setPen(QPen(QColor(0, 130, 0), 3));
    p.drawPolyline(QPolygonF({QPointF(6, 12), QPointF(10, 17), QPointF(18, 6)}));
}

void drawWrench(QPainter& p)
{
    p.setPen(QPen(QColor(90, 90, 110), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5, 19), QPointF(15, 9));
    p.setPen(QPen(QColor(90, 90, 110), 2));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree: the arc starts at 200 degrees and sweeps 270, an open
    // ring near the handle's upper end.
    p.drawArc(QRectF(12, 2, 10, 10), 200 * 16, 270 * 16);
}

} // namespace

QIcon toolbarIcon(ToolbarIcon icon)
{
    QPixmap pixmap(IconSize, IconSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    switch (icon) {
    case ToolbarIcon::Previous:
        drawArrow(p, true);
        break;
    case ToolbarIcon::Next:
        drawArrow(p, false);
        break;
    case ToolbarIcon::New:
        drawPage(p);
        break;
    case ToolbarIcon::Open:
        drawFolder(p);
        break;
    case ToolbarIcon::Save:
        drawDisk(p);
        break;
    case ToolbarIcon::Print:
        drawPrinter(p);
        break;
    case ToolbarIcon::ReadChip:
        drawChip(p);
        break;
    case ToolbarIcon::Compile:
        drawCheck(p);
        break;
    case ToolbarIcon::Services:
        drawWrench(p);
        break;
    }
    // Ends painting before the pixmap is copied into the icon, so every stroke is in it.
    p.end();
    return QIcon(pixmap);
}

} // namespace vesk
