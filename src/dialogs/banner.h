#pragma once
#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

// The painted title strips of the station (and the three panels of the progress
// dialog): a rounded strip with a horizontal colour blend, a black outline and,
// optionally, two text layers.
//
// Colours are 0xAARRGGBB. Every stroke is blended over the image by its alpha;
// the image is 32-bit ARGB, premultiplied (QImage::Format_ARGB32_Premultiplied).

struct BannerStyle {
    QRgb outline = 0;    // first outline, drawn under the fill
    QRgb fillLeft = 0;   // blend colour at the fill's left edge
    QRgb fillRight = 0;  // blend colour at the fill's right edge
    // Text layers, "Times New Roman" at the given point sizes. An empty text is
    // not drawn; a style without texts paints the strip alone (the panels).
    QString text1;
    int size1 = 0;
    QRgb colour1 = 0;
    QString text2;
    int size2 = 0;
    QRgb colour2 = 0;
};

// Point sizes are taken at 96 dots per inch whatever the image's resolution,
// so a banner has the same pixel size on every screen.
constexpr int BannerDpi = 96;

// Corner radius of every rounded shape of a banner.
constexpr int BannerRadius = 6;

// Column `column` of `columns` of the fill blend from `left` to `right`, every
// channel (alpha included) interpolated and rounded to the nearest integer.
QRgb bannerBlend(QRgb left, QRgb right, int column, int columns);

// Paints `style` onto `image` for a paint area of `areaSize` whose top left
// corner lies at rect.topLeft(). The texts are centred in `rect`, the second
// one in a copy moved 1 pixel up and left.
void paintBanner(QImage& image, const QRect& rect, QSize areaSize, const BannerStyle& style);

// A transparent image of `size` holding `style` painted over its whole area.
QImage bannerImage(QSize size, const BannerStyle& style);

// The five banners.
BannerStyle frameBanner();
BannerStyle servicesBanner();
BannerStyle memoryTableBanner();
BannerStyle lockBitsBanner();
BannerStyle folderBanner();

// The progress dialog's three painted panels (address, write, read).
BannerStyle addressPanel();
BannerStyle writePanel();
BannerStyle readPanel();

// A widget showing one banner over its whole area, blended over what lies
// beneath it.
class BannerArea : public QWidget {
    Q_OBJECT
public:
    explicit BannerArea(const BannerStyle& style, QWidget* parent = nullptr);
    const BannerStyle& style() const { return style_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BannerStyle style_;
    QImage cache_;
};
