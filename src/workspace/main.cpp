// The program entry: the title, the long-lived windows in their fixed order,
// the message loop.
#include "dialogs/build_result_dialog.h"
#include "dialogs/communication_failure_dialog.h"
#include "dialogs/progress_dialog.h"
#include "dialogs/memory_table_dialog.h"
#include "dialogs/services_panel.h"
#include "dialogs/chip_type_dialog.h"
#include "dialogs/lock_bit_window.h"
#include "dialogs/folder_window.h"
#include "dialogs/about_window.h"
#include "dialogs/programmer_window.h"
#include "dialogs/look.h"
#include "dialogs/qt_translation.h"
#include "workspace/frame_window.h"
#include "setup/driver_installation_window.h"
#include "workspace/bench_hooks.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VeskAtra Loader 5"));
    applyStationLook(app);
    vesk::installQtTranslation(app);

    // Each window's constructor sets its global instance.
    new FrameWindow;
    new BuildResultDialog(frameWindow);
    new ProgressDialog(frameWindow);
    new MemoryTableDialog(frameWindow);
    new ServicesPanel(frameWindow);
    new ChipTypeDialog(frameWindow);
    new LockBitWindow(frameWindow);
    new FolderWindow(frameWindow);
    new DriverInstallationWindow(frameWindow);
    new AboutWindow(frameWindow);
    new CommunicationFailureDialog(frameWindow);
    new ProgrammerWindow(frameWindow);
    frameWindow->connectDialogs();
    frameWindow->show();
    vesk::applyBenchHooks(*frameWindow);
    return app.exec();
}
