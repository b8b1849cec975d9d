#include "bench_hooks.h"

#include "frame_window.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

#include <cstdio>

namespace vesk {

void applyBenchHooks(FrameWindow& frame)
{
    const int editors = qEnvironmentVariableIntValue("VESKATRA_BENCH_EDITORS");
    const QString source = qEnvironmentVariable("VESKATRA_BENCH_SOURCE");
    for (int i = 0; i < editors; ++i) {
        if (source.isEmpty())
            frame.newFile();
        else
            frame.openPath(source);
    }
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
