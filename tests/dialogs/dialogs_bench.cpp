// Wall-clock figures of the dialogs, printed one a line for the benchmark
// script: the progress dialog's paint per byte of a blank check, filling the memory table as a full AT89S52 read does (8704 cells and
// 513 rows, window shown), and painting the banners.
#include "dialogs/progress_dialog.h"
#include "dialogs/memory_table_dialog.h"
#include "dialogs/banner.h"
#include "dialogs/look.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

double fillMemoryTable(MemoryTableDialog& table)
{
    QElapsedTimer timer;
    timer.start();
    char text[16];
    int row = 1;
    for (int address = 0; address < 8192; address += 16, ++row) {
        std::snprintf(text, sizeof text, "   %04X", address);
        table.setCell(row, 0, text);
        for (int offset = 0; offset < 16; ++offset) {
            std::snprintf(text, sizeof text, " %02X", (address + offset * 7) & 0xFF);
            table.setCell(row, offset + 1, text);
        }
        table.setRowCount(row + 1);
    }
    QApplication::processEvents(); // the repaint the fill scheduled
    return timer.nsecsElapsed() / 1e6;
}

double paintBanners(const BannerStyle& style, QSize area, int paints)
{
    QImage image(area, QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer timer;
    timer.start();
    for (int paint = 0; paint < paints; ++paint) {
        image.fill(Qt::transparent);
        paintBanner(image, QRect(QPoint(0, 0), area), area, style);
    }
    return timer.nsecsElapsed() / 1e6 / paints;
}

// What the blank check pays per byte: three texts and a paint of the dialog.
double refreshProgress(ProgressDialog& dialog, int bytes)
{
    QElapsedTimer timer;
    timer.start();
    char text[32];
    for (int address = 0; address < bytes; ++address) {
        std::snprintf(text, sizeof text, "Alamat : %04X", address);
        dialog.setAddressText(text);
        dialog.setReadText("Baca : FF");
        dialog.setProgress(address);
        dialog.refresh();
    }
    return timer.nsecsElapsed() / 1e6 / bytes;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    applyStationLook(app);
    MemoryTableDialog table;
    table.show();
    QApplication::processEvents();
    const double first = fillMemoryTable(table);
    const double again = fillMemoryTable(table);
    std::printf("memory table fill, 8 KB (first read): %.2f ms\n", first);
    std::printf("memory table fill, 8 KB (next read): %.2f ms\n", again);
    ProgressDialog progress;
    progress.setProgressRange(0, 8191);
    progress.show();
    std::printf("progress dialog refresh per byte: %.3f ms\n", refreshProgress(progress, 2000));
    std::printf("frame banner paint 700x420: %.2f ms\n", paintBanners(frameBanner(), QSize(700, 420), 20));
    std::printf("memory table banner paint 458x33: %.3f ms\n", paintBanners(memoryTableBanner(), QSize(458, 33), 100));
    std::printf("progress panel paint 129x25: %.3f ms\n", paintBanners(addressPanel(), QSize(129, 25), 200));
    return 0;
}
