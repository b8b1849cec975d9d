/*
 * Checks the banner painter against pixel values worked out by hand. bannerImage renders a
 * BannerStyle at a given size, and the tests read single pixels to check the two outline strokes,
 * the rounded corners, the column-by-column fill gradient and the two text layers. They compare
 * against references built with over and expectedBlend. Further tests paint twice into a larger
 * image at an offset, check the constants of the named styles, and show a BannerArea widget
 * composited over its parent's background.
 */
#include "dialogs/banner.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <cmath>

namespace {

// Premultiplied pixels of `image`, printed as 0xAARRGGBB on a failure.
QRgb at(const QImage& image, int x, int y) { return image.pixel(x, y); }

// `top` over `bottom`, both premultiplied, the way every stroke is blended.
QRgb over(QRgb top, QRgb bottom)
{
    // Premultiplied source-over with rounding: each channel adds the bottom scaled by 255 minus
    // the top's alpha. A top alpha of 128 adds (255*127+127)/255 = 127 of a full bottom channel.
    const int keep = 255 - qAlpha(top);
    auto channel = [&](int t, int b) { return t + (b * keep + 127) / 255; };
    return qRgba(channel(qRed(top), qRed(bottom)), channel(qGreen(top), qGreen(bottom)),
                 channel(qBlue(top), qBlue(bottom)), channel(qAlpha(top), qAlpha(bottom)));
}

bool near(QRgb a, QRgb b, int tolerance)
{
    // Alpha is compared as well, with the same tolerance as the colour channels.
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance && std::abs(qAlpha(a) - qAlpha(b)) <= tolerance;
}

// Column `i` of `n` of a blend from `a` to `b`, every channel rounded to nearest.
QRgb expectedBlend(QRgb a, QRgb b, int i, int n)
{
    auto channel = [&](int from, int to) {
        // Runs from a at i = 0 to b at i = n - 1, so n must be at least 2. For n = 37 and i = 18
        // the fraction is 0.5, and red going from 0x20 to 0xA0 gives 0x60.
        return static_cast<int>(std::lround(from + (to - from) * double(i) / (n - 1)));
    };
    return qRgba(channel(qRed(a), qRed(b)), channel(qGreen(a), qGreen(b)), channel(qBlue(a), qBlue(b)),
                 channel(qAlpha(a), qAlpha(b)));
}

constexpr QRgb Black = 0xFF000000;
const QSize Area(40, 20);

TEST(BannerStrip, OutlinesStandAtTheirOffsets)
{
    BannerStyle style = servicesBanner();
    style.outline = 0xFFFF0000; // opaque, so the first outline shows
    style.text1.clear();
    style.text2.clear();
    const QImage image = bannerImage(Area, style);
    const QRgb red = qPremultiply(style.outline);

    // Step 3: black at (2, 2), size 36 x 16: columns 2..37, rows 2..17.
    for (const QPoint& p : {QPoint(2, 10), QPoint(37, 10), QPoint(20, 2), QPoint(20, 17)})
        EXPECT_EQ(at(image, p.x(), p.y()), Black) << p.x() << "," << p.y();
    // Step 1: at (3, 3), size 36 x 16: its bottom row 18 lies below the fill,
    // its right column 38 under the fill's last column.
    EXPECT_EQ(at(image, 20, 18), red);
    // Column 38 is the fill's last column, which is exactly fillRight, laid over the red outline
    // beneath it.
    EXPECT_EQ(at(image, 38, 10), over(qPremultiply(style.fillRight), red));
    // Nothing outside the shapes.
    for (const QPoint& p : {QPoint(1, 10), QPoint(39, 10), QPoint(20, 1), QPoint(20, 19)})
        EXPECT_EQ(qAlpha(at(image, p.x(), p.y())), 0) << p.x() << "," << p.y();
}

TEST(BannerStrip, CornersAreRounded)
{
    BannerStyle style = servicesBanner();
    style.outline = 0xFFFF0000;
    style.text1.clear();
    style.text2.clear();
    const QImage image = bannerImage(Area, style);
    // The outer corner pixels stay transparent; (38, 18) is the lower-right corner of the outline
    // at (3, 3).
    for (const QPoint& corner : {QPoint(2, 2), QPoint(38, 2), QPoint(2, 17), QPoint(38, 18)})
        EXPECT_EQ(qAlpha(at(image, corner.x(), corner.y())), 0) << corner.x() << "," << corner.y();
    // Along a straight edge the outline is solid right up to the arc.
    EXPECT_EQ(at(image, 2, 9), Black);
}

TEST(BannerStrip, FillBlendsEveryChannelColumnByColumn)
{
    BannerStyle style = memoryTableBanner(); // 0x100000FF -> 0x600000FF, invisible first outline
    style.fillLeft = 0x10204080;
    style.fillRight = 0xF0A0C010;
    style.text1.clear();
    style.text2.clear();
    const QImage image = bannerImage(Area, style);
    const int columns = Area.width() - 3; // the fill spans x = 2 .. 38
    // Column 0 lies under the black outline; column 1 is the first one seen.
    for (int i : {1, 10, 18, 30, columns - 1}) {
        // The blend is worked out on unpremultiplied colours and premultiplied afterwards, to
        // match the premultiplied image.
        const QRgb expected = qPremultiply(expectedBlend(style.fillLeft, style.fillRight, i, columns));
        EXPECT_EQ(at(image, 2 + i, 10), expected) << "column " << i;
    }
    // bannerBlend returns the end colours exactly at the first and last column.
    EXPECT_EQ(bannerBlend(style.fillLeft, style.fillRight, 0, columns), style.fillLeft);
    EXPECT_EQ(bannerBlend(style.fillLeft, style.fillRight, columns - 1, columns), style.fillRight);
}

TEST(BannerStrip, PaintsFromTheHandedRectEveryTime)
{
    const BannerStyle style = lockBitsBanner();
    const QSize area(206, 33);
    const QImage reference = bannerImage(area, style);

    QImage image(260, 80, QImage::Format_ARGB32_Premultiplied);
    const QRect rect(11, 17, area.width(), area.height());
    const QRect handed = rect;
    for (int paint = 0; paint < 2; ++paint) {
        // Cleared before each paint, so the second paint is not blended over the first.
        image.fill(Qt::transparent);
        paintBanner(image, rect, area, style);
        EXPECT_EQ(rect, handed);
        // The painted region must equal the standalone image, so neither the offset nor a repeated
        // paint changes any pixel.
        EXPECT_EQ(image.copy(rect), reference) << "paint " << paint;
    }
}

struct NamedBanner {
    const char* name;
    BannerStyle style;
    QSize area;
};

class BannerTexts : public testing::TestWithParam<NamedBanner> {};

// Ink of one text layer: the pixels where painting with the layer differs from
// painting without it.
struct Ink {
    // Bounding box of all differing pixels; it stays empty when the layer draws nothing.
    QRect box;
    bool fullColour = false; // some pixel is the text colour laid fully over the strip
};

// Renders with and without the layer and compares every pixel. A differing pixel sets fullColour
// only if it is within 3 per channel of the colour laid over the plain strip's pixel.
Ink inkOf(const BannerStyle& withText, const BannerStyle& plain, QSize area, QRgb colour)
{
    const QImage text = bannerImage(area, withText);
    const QImage strip = bannerImage(area, plain);
    Ink ink;
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            if (text.pixel(x, y) == strip.pixel(x, y))
                continue;
            // The default QRect is null, so the first union yields just that 1x1 rectangle.
            ink.box |= QRect(x, y, 1, 1);
            if (near(text.pixel(x, y), over(qPremultiply(colour), strip.pixel(x, y)), 3))
                ink.fullColour = true;
        }
    }
    return ink;
}

TEST_P(BannerTexts, BothLayersDrawnInTheirColoursAtTheCentre)
{
    const NamedBanner& banner = GetParam();
    BannerStyle plain = banner.style;
    plain.text1.clear();
    plain.text2.clear();
    BannerStyle first = plain;
    first.text1 = banner.style.text1;
    BannerStyle second = plain;
    second.text2 = banner.style.text2;

    const QPointF centre = QRectF(QPointF(0, 0), QSizeF(banner.area)).center();
    for (const auto& [layer, style, colour, shift] :
         {std::tuple{1, first, banner.style.colour1, 0.0}, std::tuple{2, second, banner.style.colour2, -1.0}}) {
        const Ink ink = inkOf(style, plain, banner.area, colour);
        ASSERT_FALSE(ink.box.isEmpty()) << "layer " << layer;
        EXPECT_TRUE(ink.fullColour) << "layer " << layer;
        // The horizontal centre must be within 4 pixels; vertically only within a quarter of the
        // height, e.g. 8.25 px for the 33-pixel strips.
        EXPECT_NEAR(QRectF(ink.box).center().x(), centre.x() + shift, 4) << "layer " << layer;
        EXPECT_NEAR(QRectF(ink.box).center().y(), centre.y() + shift, banner.area.height() / 4.0)
            << "layer " << layer;
    }
}

INSTANTIATE_TEST_SUITE_P(
    FiveBanners, BannerTexts,
    testing::Values(NamedBanner{"frame", frameBanner(), QSize(900, 300)},
                    NamedBanner{"services", servicesBanner(), QSize(168, 33)},
                    NamedBanner{"memoryTable", memoryTableBanner(), QSize(458, 33)},
                    NamedBanner{"lockBits", lockBitsBanner(), QSize(206, 33)},
                    NamedBanner{"folder", folderBanner(), QSize(201, 37)}),
    [](const testing::TestParamInfo<NamedBanner>& info) { return std::string(info.param.name); });

TEST(BannerTexts, SecondLayerIsTheFirstMovedOnePixelUpAndLeft)
{
    // A uniform fill, so that only the text can tell the two layers apart.
    BannerStyle first = memoryTableBanner();
    // A uniform fill means a one-pixel shift of the background cannot cause a difference.
    first.fillRight = first.fillLeft;
    BannerStyle second = first;
    first.text2.clear();
    second.text1.clear();
    // Same colour, so the two images can differ only in where the text lies.
    second.colour2 = first.colour1;
    const QSize area(458, 33);
    const QImage a = bannerImage(area, first);
    const QImage b = bannerImage(area, second);
    // The zone starts at (40, 6), so the shifted reads at x - 1 and y - 1 stay inside the image.
    const QRect textZone(40, 6, 370, 22);
    int differing = 0;
    for (int y = textZone.top(); y <= textZone.bottom(); ++y)
        for (int x = textZone.left(); x <= textZone.right(); ++x)
            differing += a.pixel(x, y) != b.pixel(x - 1, y - 1);
    EXPECT_EQ(differing, 0);
    // Rules out a zero shift, where both images would be the same.
    EXPECT_NE(a, b);
}

TEST(BannerStyles, ColoursOfTheFiveBanners)
{
    struct Row {
        BannerStyle style;
        QRgb right;
        int size1, size2;
        const char *text1, *text2;
        QRgb colour1, colour2;
    };
    const Row rows[] = {
        {frameBanner(), 0x399000FF, 60, 12, "\" VeskAtra Electro \"", "Media Pemrograman MCS-51", 0xFFFFFE00,
         0x88444000},
        {servicesBanner(), 0x399000FF, 18, 18, "ATMEL", "Layanan MCU", 0x20000000, 0xFFFFFF00},
        {memoryTableBanner(), 0x600000FF, 18, 18, "Tabel Memory ATMEL", "Tabel Memory ATMEL", 0x40000000,
         0xF000DD00},
        {lockBitsBanner(), 0x399000FF, 18, 18, "Seting Lock Bit", "Seting Lock Bit", 0x20000000, 0xDDD00000},
        {folderBanner(), 0x399000FF, 18, 18, "Lokasi Folder ", "Lokasi Folder ", 0x20000000, 0xFFFF0000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text1);
        // Alpha 0x00 in these AARRGGBB values makes the first outline invisible for all five
        // banners.
        EXPECT_EQ(row.style.outline, 0x00FEEDE9u);
        EXPECT_EQ(row.style.fillLeft, 0x100000FFu);
        EXPECT_EQ(row.style.fillRight, row.right);
        EXPECT_EQ(row.style.size1, row.size1);
        EXPECT_EQ(row.style.size2, row.size2);
        EXPECT_EQ(row.style.text1, QString::fromUtf8(row.text1));
        EXPECT_EQ(row.style.text2, QString::fromUtf8(row.text2));
        EXPECT_EQ(row.style.colour1, row.colour1);
        EXPECT_EQ(row.style.colour2, row.colour2);
    }
    // The panels differ only in outline colour; their fill and empty texts are checked together
    // below.
    EXPECT_EQ(addressPanel().outline, 0x00CEEDE9u);
    EXPECT_EQ(writePanel().outline, 0x00CEEDE9u);
    EXPECT_EQ(readPanel().outline, 0x009EEDE9u);
    for (const BannerStyle& panel : {addressPanel(), writePanel(), readPanel()}) {
        EXPECT_EQ(panel.fillLeft, 0x100000FFu);
        EXPECT_EQ(panel.fillRight, 0x399000FFu);
        EXPECT_TRUE(panel.text1.isEmpty() && panel.text2.isEmpty());
    }
}

} // namespace

namespace {

TEST(BannerAreaWidget, BlitsTheBannerOverWhatLiesBeneath)
{
    QWidget parent;
    parent.setAutoFillBackground(true);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, QColor(255, 251, 240));
    parent.setPalette(palette);
    parent.resize(200, 60);
    BannerArea area(servicesBanner(), &parent);
    area.setGeometry(10, 10, 168, 33);
    parent.show();
    // Converted to the premultiplied format so pixels compare directly with over and bannerImage.
    const QImage shown = parent.grab(area.geometry()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage banner = bannerImage(area.size(), area.style());
    const QRgb cream = qRgb(255, 251, 240);
    // (0, 0) lies outside both outlines, so the parent's cream shows through.
    EXPECT_EQ(shown.pixel(0, 0), cream);
    EXPECT_EQ(shown.pixel(2, 16), Black);
    for (const QPoint& p : {QPoint(4, 16), QPoint(84, 4), QPoint(160, 28)})
        EXPECT_TRUE(near(shown.pixel(p), over(banner.pixel(p), cream), 1)) << p.x() << "," << p.y();
}

} // namespace
