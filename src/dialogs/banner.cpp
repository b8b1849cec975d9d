/*
 * Paints rounded banners from a BannerStyle: an outline in the style's colour, a left-to-right
 * colour blend, a black outline and up to two centred text lines. bannerImage paints into a fresh
 * transparent image. BannerArea paints into a cached image and repaints it only when its size or
 * device pixel ratio changes. The style functions at the end build each dialog's banner and panel
 * styles from shared colours, with a strip-only style for the untitled panels.
 */
#include "banner.h"

#include "link/service_texts.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// 1-pixel lines on pixel centres: antialiasing then keeps them one pixel wide.
void strokeOutline(QPainter& painter, const QRect& box, QRgb colour)
{
    // Areas smaller than about 5 px make negative boxes, and those draw nothing.
    if (box.width() <= 0 || box.height() <= 0)
        return;
    QPen pen(QColor::fromRgba(colour));
    pen.setWidth(1);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A 1 px pen on half-pixel coordinates covers whole pixels, so the line is not smeared over
    // two.
    painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), BannerRadius, BannerRadius);
}

// The blend is laid into a one-pixel-high strip that the rounded shape tiles
// downwards, so every column carries exactly its blended colour.
void fillBlend(QPainter& painter, const QRect& box, QRgb left, QRgb right)
{
    if (box.width() <= 0 || box.height() <= 0)
        return;
    // Example: a 5 px wide box gives strip columns 0 to 4, blended from left at column 0 to right
    // at column 4.
    QImage strip(box.width(), 1, QImage::Format_ARGB32_Premultiplied);
    for (int column = 0; column < box.width(); ++column)
        strip.setPixel(column, 0, qPremultiply(bannerBlend(left, right, column, box.width())));
    QBrush brush(strip);
    // Without the translation the strip would tile from the painter's origin, and the blend would
    // be shifted by box.x().
    brush.setTransform(QTransform::fromTranslate(box.x(), box.y()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawRoundedRect(QRectF(box), BannerRadius, BannerRadius);
}

void drawText(QPainter& painter, const QRect& box, const QString& text, int points, QRgb colour)
{
    if (text.isEmpty())
        return;
    QFont font(QStringLiteral("Times New Roman"));
    // Adding 36 (half of 72) makes the point-to-pixel division round to nearest, and qMax keeps at
    // least 1 pixel. Example: with BannerDpi at 96, 18 points gives (1728 + 36) / 72 = 24 px.
    font.setPixelSize(qMax(1, (points * BannerDpi + 36) / 72));
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(colour));
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
}

int mix(int left, int right, int column, int span)
{
    // Adding span/2 rounds to nearest. Example: left 0, right 255, span 4, column 1 gives (0*3 +
    // 255 + 2) / 4 = 64.
    return (left * (span - column) + right * column + span / 2) / span;
}

} // namespace

QRgb bannerBlend(QRgb left, QRgb right, int column, int columns)
{
    // Dividing by columns-1 makes the last column exactly right. One column or fewer returns left,
    // which also avoids a division by zero.
    const int span = columns - 1;
    if (span <= 0)
        return left;
    return qRgba(mix(qRed(left), qRed(right), column, span),
                 mix(qGreen(left), qGreen(right), column, span),
                 mix(qBlue(left), qBlue(right), column, span),
                 mix(qAlpha(left), qAlpha(right), column, span));
}

void paintBanner(QImage& image, const QRect& rect, QSize areaSize, const BannerStyle& style)
{
    const int x = rect.x();
    const int y = rect.y();
    const int w = areaSize.width();
    const int h = areaSize.height();

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // The steps are painted in order: the style outline, offset one pixel right and down from the
    // black one, then the blend, then the black outline on top, so the blend covers the inner edge
    // of the first outline.
    strokeOutline(painter, QRect(x + 3, y + 3, w - 4, h - 4), style.outline);
    fillBlend(painter, QRect(x + 2, y + 2, w - 3, h - 4), style.fillLeft, style.fillRight);
    strokeOutline(painter, QRect(x + 2, y + 2, w - 4, h - 4), 0xFF000000);

    QRect textBox = rect;
    drawText(painter, textBox, style.text1, style.size1, style.colour1);
    // The second text is drawn one pixel up and left of the first. Where both texts are the same,
    // the first shows as an offset copy behind it.
    textBox.translate(-1, -1);
    drawText(painter, textBox, style.text2, style.size2, style.colour2);
}

QImage bannerImage(QSize size, const BannerStyle& style)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    paintBanner(image, QRect(QPoint(0, 0), size), size, style);
    return image;
}

namespace {

constexpr QRgb BannerOutline = 0x00FEEDE9;
constexpr QRgb BlueLeft = 0x100000FF;
constexpr QRgb VioletRight = 0x399000FF;

BannerStyle strip(QRgb outline, QRgb right)
{
    BannerStyle style;
    style.outline = outline;
    style.fillLeft = BlueLeft;
    style.fillRight = right;
    return style;
}

BannerStyle titled(QRgb right, int size1, const QString& text1, QRgb colour1, int size2,
                   const QString& text2, QRgb colour2)
{
    BannerStyle style = strip(BannerOutline, right);
    style.text1 = text1;
    style.size1 = size1;
    style.colour1 = colour1;
    style.text2 = text2;
    style.size2 = size2;
    style.colour2 = colour2;
    return style;
}

} // namespace

BannerStyle frameBanner()
{
    return titled(VioletRight, 60, QStringLiteral("\" VeskAtra Electro \""), 0xFFFFFE00, 12,
                  QStringLiteral("Media Pemrograman MCS-51"), 0x88444000);
}

BannerStyle servicesBanner()
{
    return titled(VioletRight, 18, QStringLiteral("ATMEL"), 0x20000000, 18,
                  QString::fromUtf8(vesk::ServicesTitle), 0xFFFFFF00);
}

BannerStyle memoryTableBanner()
{
    const QString title = QStringLiteral("Tabel Memory ATMEL");
    // Both text lines use the same title, differing only in colour.
    return titled(0x600000FF, 18, title, 0x40000000, 18, title, 0xF000DD00);
}

BannerStyle lockBitsBanner()
{
    const QString title = QStringLiteral("Seting Lock Bit");
    return titled(VioletRight, 18, title, 0x20000000, 18, title, 0xDDD00000);
}

BannerStyle folderBanner()
{
    const QString title = QStringLiteral("Lokasi Folder ");
    return titled(VioletRight, 18, title, 0x20000000, 18, title, 0xFFFF0000);
}

// The panels have no text; drawText skips empty strings, so only the outlines and the blend are
// painted.
BannerStyle addressPanel() { return strip(0x00CEEDE9, VioletRight); }
BannerStyle writePanel() { return strip(0x00CEEDE9, VioletRight); }
BannerStyle readPanel() { return strip(0x009EEDE9, VioletRight); }

BannerArea::BannerArea(const BannerStyle& style, QWidget* parent)
    : QWidget(parent), style_(style)
{
}

// The banner is painted once per size and screen resolution, then blitted.
void BannerArea::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    // A null cache has a zero size, so the first paint of any non-empty area always builds the
    // image.
    if (cache_.deviceIndependentSize() != QSizeF(size()) || cache_.devicePixelRatio() != ratio) {
        // The image is allocated in device pixels but marked with the ratio, so paintBanner draws
        // in logical coordinates and stays sharp on high-resolution screens.
        cache_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        cache_.setDevicePixelRatio(ratio);
        cache_.fill(Qt::transparent);
        paintBanner(cache_, rect(), size(), style_);
    }
    // The cached image is drawn at its logical size, matching the widget's own size.
    QPainter(this).drawImage(0, 0, cache_);
}
