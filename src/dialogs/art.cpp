/*
 * Draws the station's two pictures with QPainter at run time, each into a pre-filled pixmap with
 * antialiasing on. lockBitIcon gives a fixed 32x32 padlock on a transparent background.
 * aboutPicture draws a chip with 20 pins per side, sized to the caller's request, on white.
 */
#include "art.h"

#include <QPainter>
#include <QPainterPath>

QIcon lockBitIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(70, 70, 90), 3));
    painter.setBrush(Qt::NoBrush);
    // Qt angles are in sixteenths of a degree, so 0 to 180*16 is the upper half of the ellipse,
    // centred at y 12. The two lines carry the shackle from y 12 down into the body, which starts
    // at y 15.
    painter.drawArc(QRectF(9, 3, 14, 18), 0, 180 * 16);
    painter.drawLine(QPointF(9, 12), QPointF(9, 16));
    painter.drawLine(QPointF(23, 12), QPointF(23, 16));
    painter.setPen(QPen(QColor(120, 80, 0), 1));
    painter.setBrush(QColor(235, 185, 40));
    painter.drawRoundedRect(QRectF(5, 15, 22, 15), 3, 3);
    painter.setBrush(QColor(60, 40, 0));
    // The keyhole is a 2 px circle with a 1x4 slot below it, drawn in the same dark brush.
    painter.drawEllipse(QPointF(16, 21), 2, 2);
    painter.drawRect(QRectF(15.5, 22, 1, 4));
    return QIcon(pixmap);
}

QPixmap aboutPicture(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);

    // The body covers the middle half of the width and 6% to 94% of the height. For the about
    // label's 129x158 that is x 32.25, width 64.5, y 9.48, height 139.04.
    const QRectF body(size.width() * 0.25, size.height() * 0.06, size.width() * 0.5, size.height() * 0.88);
    constexpr int PinsPerSide = 20;
    const qreal pitch = body.height() / PinsPerSide;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(190, 190, 200));
    for (int pin = 0; pin < PinsPerSide; ++pin) {
        // Each pin is half a pitch tall and starts a quarter pitch into its slot, so it sits
        // centred with equal gaps. At 139.04 px that is a 6.95 px pitch and 3.48 px pins, each 8
        // px long outside the body.
        const qreal y = body.top() + pitch * (pin + 0.25);
        painter.drawRect(QRectF(body.left() - 8, y, 8, pitch * 0.5));
        painter.drawRect(QRectF(body.right(), y, 8, pitch * 0.5));
    }
    painter.setBrush(QColor(40, 40, 48));
    painter.drawRoundedRect(body, 3, 3);
    painter.setBrush(QColor(90, 90, 100));
    painter.drawEllipse(QPointF(body.center().x(), body.top()), 6, 6);

    painter.setPen(QColor(235, 235, 240));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.save();
    // Rotating by -90 makes the text run bottom to top. The text rectangle swaps width and height
    // so it fits the rotated body, and restore undoes the transform.
    painter.translate(body.center());
    painter.rotate(-90);
    painter.drawText(QRectF(-body.height() / 2, -body.width() / 2, body.height(), body.width()),
                     Qt::AlignCenter, QStringLiteral("ATMEL AT89S52"));
    painter.restore();
    return pixmap;
}
