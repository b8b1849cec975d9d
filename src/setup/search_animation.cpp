/*
 * Draws a page with a magnifier whose lens steps through eight places, one per frame. A
 * QBasicTimer advances the frame every FrameMs. play() records the wish to animate and starts the
 * timer only if the widget is visible. showEvent restarts the timer when that wish is set, and
 * hideEvent always stops it. So play() on a hidden widget takes effect only once the widget is
 * shown.
 */
#include "search_animation.h"

#include <QPainter>
#include <QTimerEvent>

#include <array>

SearchAnimation::SearchAnimation(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(16, 16);
    // A translucent background lets the parent show through around the drawn page.
    setAttribute(Qt::WA_TranslucentBackground);
}

void SearchAnimation::play()
{
    wanted_ = true;
    if (isVisible())
        timer_.start(FrameMs, this);
}

void SearchAnimation::showEvent(QShowEvent* event)
{
    if (wanted_)
        timer_.start(FrameMs, this);
    QWidget::showEvent(event);
}

// A hidden animation costs nothing: the timer runs only while it can be seen.
void SearchAnimation::hideEvent(QHideEvent* event)
{
    timer_.stop();
    QWidget::hideEvent(event);
}

void SearchAnimation::timerEvent(QTimerEvent* event)
{
    // Ticks from any other timer go to the base class.
    if (event->timerId() != timer_.timerId())
        return QWidget::timerEvent(event);
    // Wraps after the last frame: frame 7 goes back to 0.
    frame_ = (frame_ + 1) % FrameCount;
    update();
}

void SearchAnimation::paintEvent(QPaintEvent*)
{
    // The magnifier's lens walks around the page, one place per frame.
    static constexpr std::array<QPointF, FrameCount> Lens = {
        QPointF(6, 5), QPointF(8, 5), QPointF(10, 6), QPointF(10, 8),
        QPointF(9, 10), QPointF(7, 10), QPointF(5, 9), QPointF(5, 7)};
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(1.5, 0.5, 10, 13));
    painter.setPen(QPen(QColor(150, 150, 150), 1));
    // Draws rules at y = 3.5, 6.0, 8.5 and 11.0, which gives four lines inside the page. The next
    // step, 13.5, fails the test.
    for (qreal y = 3.5; y < 12; y += 2.5)
        painter.drawLine(QPointF(3.5, y), QPointF(9.5, y));
    const QPointF lens = Lens[frame_];
    painter.setPen(QPen(QColor(40, 40, 120), 1.6));
    painter.setBrush(QColor(180, 210, 255, 160));
    painter.drawEllipse(lens, 3, 3);
    painter.setPen(QPen(QColor(40, 40, 120), 2.2, Qt::SolidLine, Qt::RoundCap));
    // The handle starts 2.2 along each axis, about 3.1 from the centre and so just outside the
    // lens of radius 3, and runs toward the lower right.
    painter.drawLine(lens + QPointF(2.2, 2.2), lens + QPointF(5, 5));
}
