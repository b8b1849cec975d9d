#pragma once
#include <QColor>
#include <QWidget>

namespace vesk {

// A stretched picture strip: the border around the frame's client area and the
// strips of the editor window's error panel. A blend across its short side.
class StripArt : public QWidget {
    Q_OBJECT
public:
    StripArt(Qt::Orientation orientation, int thickness, QColor edge, QColor middle, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation orientation_;
    QColor edge_;
    QColor middle_;
};

} // namespace vesk
