#pragma once
#include <QBasicTimer>
#include <QWidget>

// A 16 x 16 animation of a magnifier searching a page, shown while the port
// driver is being installed. It plays its frames in a loop while visible.
class SearchAnimation : public QWidget {
    Q_OBJECT
public:
    static constexpr int FrameCount = 8;
    static constexpr int FrameMs = 100;

    explicit SearchAnimation(QWidget* parent = nullptr);

    void play();
    bool playing() const { return timer_.isActive(); }
    int frame() const { return frame_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QBasicTimer timer_;
    bool wanted_ = false;
    int frame_ = 0;
};
