/*
 * Benchmark start-up driven by environment variables: applyBenchHooks opens editor windows, may
 * schedule a download run and may schedule a quit after the first showing. The download run works
 * the GUI as a user would and polls every 5 ms: first for the build result's program button, then
 * for the chip work to end, when it prints wall and modelled times and quits.
 */
#include "bench_hooks.h"

#include "frame_window.h"

#include "dialogs/build_result_dialog.h"
#include "dialogs/progress_dialog.h"
#include "programmers/hookup.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace vesk {

namespace {

// The download as the user starts it; a 5 ms watch notices the build result
// and the download's end.
void benchDownload(FrameWindow& frame, const QString& path)
{
    frame.openPath(path);
    frame.compileAction->trigger();

    // Shared between the watch's calls; started flips once the program button has been clicked.
    struct Run {
        bool started = false;
        QElapsedTimer wall;
        std::int64_t modelledStartUs = 0;
    };
    auto run = std::make_shared<Run>();
    auto* watch = new QTimer(&frame);
    QObject::connect(watch, &QTimer::timeout, &frame, [&frame, run, watch] {
        if (!run->started) {
            // The program button becomes visible only once the build result dialog offers
            // programming; until then each tick returns.
            if (!buildResultDialog->programButton->isVisible())
                return;
            run->started = true;
            // The programmer's modelled clock is read just before the click, so the modelled time
            // covers the download alone.
            run->modelledStartUs = frame.programmer()->clock().nowUs();
            run->wall.start();
            buildResultDialog->programButton->click();
            return;
        }
        if (frame.chipWorkRunning())
            return;
        watch->stop();
        // Modelled time is a microsecond difference divided by 1000: 2,500,000 µs gives
        // modelled_ms=2500.
        std::printf("download wall_ms=%lld modelled_ms=%lld caption=%s\n",
                    static_cast<long long>(run->wall.elapsed()),
                    static_cast<long long>((frame.programmer()->clock().nowUs() - run->modelledStartUs) / 1000),
                    qPrintable(progressDialog->captionLabel->text()));
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    watch->start(5);
}

} // namespace

void applyBenchHooks(FrameWindow& frame)
{
    // Unset or non-numeric gives 0, so no editor window opens.
    const int editors = qEnvironmentVariableIntValue("VESKATRA_BENCH_EDITORS");
    const QString source = qEnvironmentVariable("VESKATRA_BENCH_SOURCE");
    for (int i = 0; i < editors; ++i) {
        if (source.isEmpty())
            frame.newFile();
        else
            frame.openPath(source);
    }
    const QString program = qEnvironmentVariable("VESKATRA_BENCH_PROGRAM");
    // The download run needs a programmer; without one the setting is ignored.
    if (!program.isEmpty() && frame.programmer())
        QTimer::singleShot(0, &frame, [&frame, program] { benchDownload(frame, program); });
    if (qEnvironmentVariableIsSet("VESKATRA_BENCH_QUIT_WHEN_SHOWN")) {
        // Runs once the events of the first showing (expose, paint) are handled.
        QTimer::singleShot(0, &frame, [] {
            std::printf("shown %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    }
}

} // namespace vesk
