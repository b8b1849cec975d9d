// The program entry: the title, the look, the station's windows, the message loop.
#include "dialogs/look.h"
#include "dialogs/qt_translation.h"
#include "workspace/bench_hooks.h"
#include "workspace/station_windows.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VeskAtra Loader 5"));
    applyStationLook(app);
    vesk::installQtTranslation(app);

    // Deleted before the application: the frame lets the cable go as it goes.
    const std::unique_ptr<FrameWindow> frame = createStationWindows();
    frame->show();
    vesk::applyBenchHooks(*frame);
    return app.exec();
}
