// Not a test: the wall time per row of a download through the windows (the
// rows on the chip worker, the progress dialog following), for bench/program.sh.
#include "dialogs/build_result_dialog.h"
#include "dialogs/progress_dialog.h"
#include "dialogs/prompts.h"
#include "hex_text.h"
#include "programmers/programmer_entries.h"
#include "workspace/frame_window.h"
#include "workspace/station_windows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QTemporaryDir root;
    qputenv("VESKATRA_ROOT", root.path().toUtf8());
    qputenv("VESKATRA_PORT", "sim");
    QApplication app(argc, argv);
    vesk::Prompts::setScripted(true);

    const std::unique_ptr<FrameWindow> frame = createStationWindows();
    frame->show();

    vesk::ProgrammerOptions options;
    options.chipFile = root.filePath("chip.bin").toStdString();
    std::string error;
    frame->setProgrammer(vesk::openHookup(vesk::PortSelection{}, options, &error));
    if (!frame->programmer()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    constexpr int Rows = 2048;
    frame->buildBuffer.text = QString::fromStdString(vesk::test::hexText(vesk::test::patternImage(Rows)));
    frame->programToMcu();
    // The event loop runs as in the program; a watch ends it once the last row is done.
    const auto finished = [] { return progressDialog->captionLabel->text() == QLatin1String("Proses Pengisian Selesai !"); };
    QEventLoop loop;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        if (!frame->chipWorkRunning())
            loop.quit();
    });
    watch.start(50);
    QElapsedTimer wall;
    wall.start();
    loop.exec();
    const double msPerRow = double(wall.nsecsElapsed()) / 1e6 / Rows;
    if (!finished()) {
        std::fprintf(stderr, "download did not finish: %s\n", qPrintable(progressDialog->captionLabel->text()));
        return 1;
    }
    std::printf("GUI download wall time per row: %.3f ms\n", msPerRow);
    return 0;
}
