/*
 * Registers a gtest global environment. Before any test it points the program root and the XDG
 * data and config folders into a temporary directory, selects the simulated port, scripts the
 * prompts, applies the station look to the application and creates the station windows. The frame
 * is destroyed after the last test. hideStationWindows hides every dialog, so a test can start
 * with none on screen.
 */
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
#include "../support/scoped_environment.h"
#include "workspace/station_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {

class StationWindows : public testing::Environment {
public:
    void SetUp() override
    {
        // Start-up writes its folders and registrations; keep them in this run's folder.
        environment_.set("VESKATRA_ROOT", root_.path().toUtf8());
        environment_.set("XDG_DATA_HOME", root_.filePath("data").toUtf8());
        environment_.set("XDG_CONFIG_HOME", root_.filePath("config").toUtf8());
        environment_.set("VESKATRA_PORT", "sim");
        vesk::Prompts::setScripted(true);
        applyStationLook(*qApp);
        // The frame is held until TearDown. The members are destroyed in reverse order, so the
        // environment variables are restored before the temporary folder is removed.
        frame_ = createStationWindows();
        // The dialogs are tested on their own: what they ask for reaches the
        // tests, not the frame's handlers.
        for (QObject* dialog : std::initializer_list<QObject*>{buildResultDialog, progressDialog, servicesPanel, lockBitWindow})
            QObject::disconnect(dialog, nullptr, nullptr, nullptr);
    }
    void TearDown() override { frame_.reset(); }

private:
    QTemporaryDir root_;
    vesk::test::ScopedEnvironment environment_;
    std::unique_ptr<FrameWindow> frame_;
};

// gtest takes ownership of the environment. The pointer is kept only so that registration runs
// during static initialisation, before main starts the tests.
const testing::Environment* const registered = testing::AddGlobalTestEnvironment(new StationWindows);

} // namespace

void hideStationWindows()
{
    for (QWidget* window : std::initializer_list<QWidget*>{buildResultDialog, progressDialog, memoryTableDialog, servicesPanel, chipTypeDialog, lockBitWindow, folderWindow,
                                                           aboutWindow, communicationFailureDialog})
        window->hide();
}
