#include "station_windows.h"

#include "dialogs/about_window.h"
#include "dialogs/build_result_dialog.h"
#include "dialogs/chip_type_dialog.h"
#include "dialogs/communication_failure_dialog.h"
#include "dialogs/memory_table_dialog.h"
#include "dialogs/progress_dialog.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTextEdit>

namespace {

// A family without the foundry Qt appends when several offer it ("URW Gothic [urw]").
QString plainFamily(const QString& family)
{
    return family.section(QStringLiteral(" ["), 0, 0);
}

// The first of `candidates` this machine has installed, or nothing.
QString firstInstalled(const QStringList& candidates)
{
    QStringList installed;
    for (const QString& family : QFontDatabase::families())
        installed << plainFamily(family);
    for (const QString& candidate : candidates) {
        if (installed.contains(candidate, Qt::CaseInsensitive))
            return candidate;
    }
    return {};
}

// The family a window asks for resolves to itself when installed, else to the
// first of its free stand-ins that is, never to whatever the system's default
// happens to be.
TEST(StationLook, NamedFamiliesResolveToThemselvesOrTheirFirstStandIn)
{
    // Each family, then its stand-ins in the order the look prefers them.
    const QStringList families[] = {
        {"Times New Roman", "Liberation Serif", "Nimbus Roman", "DejaVu Serif"},
        {"MS Sans Serif", "Liberation Sans", "Nimbus Sans", "DejaVu Sans"},
        {"Comic Sans MS", "Liberation Sans", "DejaVu Sans"},
        {"Century Gothic", "URW Gothic", "DejaVu Sans", "Liberation Sans"},
        {"Franklin Gothic Medium", "Liberation Sans Narrow", "Nimbus Sans Narrow", "DejaVu Sans Condensed", "Liberation Sans"},
    };
    for (const QStringList& family : families) {
        SCOPED_TRACE(family.first().toStdString());
        const QString expected = firstInstalled(family);
        if (expected.isEmpty()) {
            ADD_FAILURE() << "neither the family nor a stand-in is installed (scripts/setup installs them)";
            continue;
        }
        QFont font(family.first());
        font.setPixelSize(16);
        EXPECT_EQ(plainFamily(QFontInfo(font).family()).toLower(), expected.toLower());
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

// A skinned control and what the style sheet gives it: the font's pixel size
// (0: set in points or not at all) and the text colour (invalid: set at run time).
struct Skinned {
    const char* name;
    QWidget* widget;
    int pixelSize;
    QColor text;
};

void expectSkinned(const Skinned& control)
{
    SCOPED_TRACE(control.name);
    if (control.pixelSize > 0) {
        EXPECT_EQ(control.widget->font().pixelSize(), control.pixelSize);
    }
    if (control.text.isValid()) {
        EXPECT_EQ(control.widget->palette().color(control.widget->foregroundRole()).name(), control.text.name());
    }
}

void repolish(QWidget* widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

// The look follows what a control is, not what it is called: a control renamed
// and polished again keeps its font and colour.
TEST(StationLook, SkinnedControlsKeepTheirLookUnderAnotherName)
{
    const Skinned controls[] = {
        {"build status", buildResultDialog->statusLabel, 19, Qt::blue},
        {"build file name", buildResultDialog->fileLabel, 0, QColor(0, 0, 128)},
        {"progress caption", progressDialog->captionLabel, 13, QColor()},
        {"progress address", progressDialog->addressLabel, 16, Qt::blue},
        {"progress button", progressDialog->actionButton, 13, QColor(Qt::darkCyan)},
        {"memory grid", memoryTableDialog->grid, 0, Qt::blue},
        {"chip type", chipTypeDialog->typeLabel, 19, Qt::blue},
        {"about note", aboutWindow->note, 11, QColor(Qt::darkCyan)},
        {"communication failure", communicationFailureDialog->messageLabel, 13, Qt::blue},
    };
    for (const Skinned& control : controls) {
        control.widget->ensurePolished();
        expectSkinned(control);
        const QString name = control.widget->objectName();
        control.widget->setObjectName(QStringLiteral("renamed"));
        repolish(control.widget);
        expectSkinned(control);
        control.widget->setObjectName(name);
        repolish(control.widget);
    }
}

} // namespace
