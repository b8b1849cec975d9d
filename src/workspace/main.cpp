// The program entry: the title, the look, the station's windows, the files named
// on the command line, the message loop.
#include "dialogs/look.h"
#include "dialogs/qt_translation.h"
#include "dialogs/station_texts.h"
#include "workspace/bench_hooks.h"
#include "workspace/command_line_files.h"
#include "workspace/station_windows.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(vesk::StationTitle);
    applyStationLook(app);
    vesk::installQtTranslation(app);
    // Read before any window is made: --help ends the program here.
    const QStringList files = vesk::commandLineFiles(QApplication::arguments(), QDir::current());

    // Deleted before the application: the frame lets the cable go as it goes.
    const std::unique_ptr<FrameWindow> frame = createStationWindows();
    frame->show();
    // Each as "Buka File" opens it: a file that cannot be read gets its message.
    for (const QString& file : files)
        frame->openPath(file);
    vesk::applyBenchHooks(*frame);
    return app.exec();
}
