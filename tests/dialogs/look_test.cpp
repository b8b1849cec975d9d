#include "station_windows.h"

#include "dialogs/progress_dialog.h"
#include "dialogs/communication_failure_dialog.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>

namespace {

// The family a window asks for resolves to itself when installed, else to one
// of its free stand-ins, never to whatever the system's default happens to be.
TEST(StationLook, NamedFamiliesResolveToThemselvesOrTheirStandIns)
{
    const std::pair<const char*, QStringList> families[] = {
        {"Times New Roman", {"Times New Roman", "Liberation Serif", "Nimbus Roman", "DejaVu Serif"}},
        {"MS Sans Serif", {"MS Sans Serif", "Liberation Sans", "Nimbus Sans", "DejaVu Sans"}},
        {"Comic Sans MS", {"Comic Sans MS", "Liberation Sans", "DejaVu Sans"}},
        {"Century Gothic", {"Century Gothic", "URW Gothic", "DejaVu Sans", "Liberation Sans"}},
        {"Franklin Gothic Medium",
         {"Franklin Gothic Medium", "Liberation Sans Narrow", "Nimbus Sans Narrow", "DejaVu Sans Condensed",
          "Liberation Sans"}},
    };
    for (const auto& [family, accepted] : families) {
        QFont font(QString::fromLatin1(family));
        font.setPixelSize(16);
        const QString resolved = QFontInfo(font).family().section(QStringLiteral(" ["), 0, 0);
        EXPECT_TRUE(accepted.contains(resolved, Qt::CaseInsensitive)) << family << " -> " << qPrintable(resolved);
    }
    // Where the free fonts are installed, the first stand-in wins.
    if (QFontDatabase::hasFamily(QStringLiteral("URW Gothic"))
        && !QFontDatabase::hasFamily(QStringLiteral("Century Gothic"))) {
        EXPECT_TRUE(QFontInfo(QFont(QStringLiteral("Century Gothic"))).family().startsWith(QStringLiteral("URW Gothic")));
    }
}

// Pixels of `label` as painted in its window, whose colour is close to `colour`.
int pixelsNear(QLabel* label, QColor colour)
{
    QWidget* window = label->window();
    const QImage image = window->grab(QRect(label->mapTo(window, QPoint(0, 0)), label->size())).toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            count += std::abs(pixel.red() - colour.red()) < 40 && std::abs(pixel.green() - colour.green()) < 40
                  && std::abs(pixel.blue() - colour.blue()) < 40;
        }
    }
    return count;
}

// The style sheet and the run-time tone must not fight over the caption colour.
TEST(StationLook, LabelsPaintInTheirColours)
{
    hideStationWindows();
    progressDialog->show();
    progressDialog->setCaption("Proses Pengisian Gagal !.");
    progressDialog->setCaptionTone(vesk::DownloadView::Tone::Red);
    EXPECT_GT(pixelsNear(progressDialog->captionLabel, Qt::red), 20);
    EXPECT_EQ(pixelsNear(progressDialog->captionLabel, Qt::blue), 0);
    progressDialog->setCaptionTone(vesk::DownloadView::Tone::Blue);
    EXPECT_GT(pixelsNear(progressDialog->captionLabel, Qt::blue), 20);
    EXPECT_EQ(pixelsNear(progressDialog->captionLabel, Qt::red), 0);
    EXPECT_GT(pixelsNear(progressDialog->addressLabel, Qt::blue), 20);
    communicationFailureDialog->show();
    EXPECT_GT(pixelsNear(communicationFailureDialog->messageLabel, Qt::blue), 20);
    hideStationWindows();
}

} // namespace
