#include "station_windows.h"

#include "dialogs/build_result_dialog.h"
#include "dialogs/communication_failure_dialog.h"
#include "dialogs/progress_dialog.h"
#include "dialogs/memory_table_dialog.h"
#include "dialogs/services_panel.h"
#include "dialogs/chip_type_dialog.h"
#include "dialogs/lock_bit_window.h"
#include "dialogs/folder_window.h"
#include "dialogs/about_window.h"
#include "dialogs/look.h"
#include "dialogs/prompts.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace {

class StationWindows : public testing::Environment {
public:
    void SetUp() override
    {
        vesk::Prompts::setScripted(true);
        applyStationLook(*qApp);
        new BuildResultDialog;
        new ProgressDialog;
        new MemoryTableDialog;
        new ServicesPanel;
        new ChipTypeDialog;
        new LockBitWindow;
        new FolderWindow;
        new AboutWindow;
        new CommunicationFailureDialog;
    }
};

const testing::Environment* const registered = testing::AddGlobalTestEnvironment(new StationWindows);

} // namespace

void hideStationWindows()
{
    for (QWidget* window : std::initializer_list<QWidget*>{buildResultDialog, progressDialog, memoryTableDialog, servicesPanel, chipTypeDialog, lockBitWindow, folderWindow,
                                                           aboutWindow, communicationFailureDialog})
        window->hide();
}
