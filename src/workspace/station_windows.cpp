/*
 * Builds the frame window, then each long-lived dialog with the frame as its parent, and last
 * wires them together, so the caller gets the frame and reaches the rest through it.
 */
#include "station_windows.h"

#include "dialogs/about_window.h"
#include "dialogs/build_result_dialog.h"
#include "dialogs/chip_type_dialog.h"
#include "dialogs/communication_failure_dialog.h"
#include "dialogs/folder_window.h"
#include "dialogs/lock_bit_window.h"
#include "dialogs/memory_table_dialog.h"
#include "dialogs/programmer_window.h"
#include "dialogs/progress_dialog.h"
#include "dialogs/services_panel.h"
#include "setup/driver_installation_window.h"

std::unique_ptr<FrameWindow> createStationWindows()
{
    // Each window's constructor sets its global handle.
    auto frame = std::make_unique<FrameWindow>();
    new BuildResultDialog(frame.get());
    new ProgressDialog(frame.get());
    new MemoryTableDialog(frame.get());
    new ServicesPanel(frame.get());
    new ChipTypeDialog(frame.get());
    new LockBitWindow(frame.get());
    new FolderWindow(frame.get());
    new DriverInstallationWindow(frame.get());
    new AboutWindow(frame.get());
    new CommunicationFailureDialog(frame.get());
    new ProgrammerWindow(frame.get());
    // Runs only after every window above exists, because it wires the frame to them.
    frame->connectDialogs();
    return frame;
}
