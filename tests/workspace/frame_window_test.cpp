/*
 * Tests the frame window that hosts the editor windows. The command toolbar shows or hides its
 * buttons, and the frame takes the editor's menus, depending on how many editor windows are open,
 * and all of this is refreshed only on a toolbar tick. Other tests cover button hints and cursors,
 * the services button and menu, wrap-around browsing between windows, and closing that asks each
 * editor to save before the cable is released. The last tests check the order of the station child
 * windows and that the global window handles become null when the frame goes.
 */
#include "workspace_fixture.h"

#include "dialogs/about_window.h"
#include "dialogs/build_result_dialog.h"
#include "dialogs/chip_type_dialog.h"
#include "dialogs/communication_failure_dialog.h"
#include "dialogs/folder_window.h"
#include "dialogs/lock_bit_window.h"
#include "dialogs/memory_table_dialog.h"
#include "dialogs/progress_dialog.h"
#include "dialogs/services_panel.h"
#include "setup/driver_installation_window.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <optional>

namespace {

using Frame = WorkspaceTest;

// Only visible, non-separator actions with a caption count, so the result matches the buttons a
// user actually sees on the bar.
QStringList visibleCaptions(const FrameWindow& frame)
{
    QStringList captions;
    for (QAction* action : frame.commandBar->actions()) {
        if (action->isVisible() && !action->text().isEmpty() && !action->isSeparator())
            captions << action->text();
    }
    return captions;
}

} // namespace

TEST_F(Frame, ToolbarFollowsTheNumberOfEditorWindows)
{
    // Visibility is recomputed only on a tick, so before the first one all seven buttons still
    // show.
    EXPECT_EQ(visibleCaptions(*frame).size(), 7) << "every button shows until the first tick";
    tick();
    EXPECT_EQ(visibleCaptions(*frame), QStringList({"Baru", "Buka File", "Baca ROM ", "Layanan"}));
    EXPECT_TRUE(frame->banner->isVisible());
    // With no editor open, the editor menu bar holds nothing.
    EXPECT_TRUE(frame->editorMenuBar->actions().isEmpty());

    EditorWindow* first = newEditor();
    tick();
    EXPECT_EQ(visibleCaptions(*frame), QStringList({"Baru", "Buka File", "Simpan", "Cetak", "Baca ROM ", "Compile", "Layanan"}));
    EXPECT_FALSE(frame->banner->isVisible());
    EXPECT_FALSE(frame->previousWindowAction->isVisible());
    // The active editor window's four menus are shown in the frame, beginning with its File menu.
    EXPECT_EQ(frame->editorMenuBar->actions().size(), 4) << "the editor window's menu";
    EXPECT_EQ(frame->editorMenuBar->actions().constFirst()->text(), "&File");

    EditorWindow* second = newEditor();
    tick();
    for (QAction* browse : {frame->previousWindowAction, frame->nextWindowAction, frame->windowSeparator})
        EXPECT_TRUE(browse->isVisible());

    // The timer is stopped first, so the check below can show that closing a window restarts it.
    frame->toolbarTimer->stop();
    second->closeAction->trigger();
    settle();
    EXPECT_TRUE(frame->toolbarTimer->isActive()) << "a closed window brings the toolbar tick";
    tick();
    // With a single window left, the browse actions and their separator hide again.
    EXPECT_FALSE(frame->previousWindowAction->isVisible());
    EXPECT_FALSE(frame->windowSeparator->isVisible());
    first->closeAction->trigger();
    settle();
    tick();
    EXPECT_EQ(visibleCaptions(*frame), QStringList({"Baru", "Buka File", "Baca ROM ", "Layanan"}));
    EXPECT_TRUE(frame->banner->isVisible());
}

TEST_F(Frame, ButtonsCarryHintsAndHandCursors)
{
    const QList<std::pair<QAction*, QString>> hints = {
        {frame->previousWindowAction, "Kembali ke File sebelumnya"}, {frame->nextWindowAction, "Maju ke File sesudahnya"},
        {frame->newAction, "Buat File Baru"}, {frame->openAction, "Buka File Assembley"},
        {frame->saveAction, "Simpan File"}, {frame->printAction, "Cetak File"},
        {frame->readRomToolAction, "Baca data pada Memory MCU"}, {frame->compileAction, "Cek Program Assembley"},
        {frame->servicesAction, "Layanan Aplikasi Microcontroller"}};
    for (const auto& [button, hint] : hints) {
        EXPECT_EQ(button->toolTip(), hint);
        // The cursor is checked on the toolbar's own button widget for the action, since an action
        // has no cursor of its own.
        EXPECT_EQ(frame->commandBar->widgetForAction(button)->cursor().shape(), Qt::PointingHandCursor) << hint.toStdString();
    }
    EXPECT_EQ(frame->statusPanels[0]->text(), "Line");
    EXPECT_EQ(frame->statusPanels[0]->width(), 100);
    // The tests run against the simulated port, which the second panel names.
    EXPECT_EQ(frame->statusPanels[1]->text(), "SIM") << "the port in tests is the simulated one";
    QStringList items;
    for (QAction* item : frame->servicesMenu->actions())
        items << item->text();
    // The chip services, then (after a separator) the programmer window, reachable without an editor window.
    EXPECT_EQ(items, QStringList({"Hapus ROM\tCtrl+A", "Program ROM", "Program file HEX ...", "Baca ROM", "Cek Type MCU", "Cek Blank Data", "",
                                  "Programmer ..."}));
    // The Ctrl+A hint appears only as text, so the key stays free for the editor's select-all.
    EXPECT_TRUE(frame->eraseRomAction->shortcut().isEmpty()) << "Ctrl+A is shown beside the erase, never bound to it";
}

TEST_F(Frame, ServicesButtonShowsThePanelAndItsArrowTheMenu)
{
    auto* services = qobject_cast<QToolButton*>(frame->commandBar->widgetForAction(frame->servicesAction));
    ASSERT_TRUE(services);
    // In this popup mode a click on the button triggers the action, and only the arrow opens the
    // menu.
    EXPECT_EQ(services->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_EQ(services->defaultAction()->menu(), frame->servicesMenu);
    frame->servicesAction->trigger();
    EXPECT_TRUE(servicesPanel->isVisible());
}

TEST_F(Frame, PreviousAndNextWrapAroundTheWindows)
{
    // The window created last, c, is active, and the order of browsing is a, b, c.
    EditorWindow* a = newEditor();
    EditorWindow* b = newEditor();
    EditorWindow* c = newEditor();
    ASSERT_EQ(frame->activeEditor(), c);
    // Next from the last window wraps to the first, and previous from the first wraps to the last.
    frame->nextWindowAction->trigger();
    EXPECT_EQ(frame->activeEditor(), a);
    frame->previousWindowAction->trigger();
    EXPECT_EQ(frame->activeEditor(), c);
    frame->previousWindowAction->trigger();
    EXPECT_EQ(frame->activeEditor(), b);
}

TEST_F(Frame, PrintButtonDoesNothing)
{
    EditorWindow* editor = newEditor();
    editor->textEdit->setPlainText("NOP");
    frame->printAction->trigger();
    // No prompt and no new window show that the print action currently has no effect.
    EXPECT_TRUE(vesk::Prompts::shown().isEmpty());
    EXPECT_EQ(frame->editors().size(), 1);
}

// Closing the frame window, by its close box or by "E&xit", asks every editor
// window first; once all agree the cable is let go before the program ends.
TEST_F(Frame, ClosingAsksEveryEditorThenReleasesTheCable)
{
    for (bool byExit : {false, true}) {
        SCOPED_TRACE(byExit ? "E&xit" : "close box");
        // Each pass runs SetUp and TearDown itself, so both ways of closing start from a fresh
        // frame.
        SetUp();
        vesk::Hookup& chip = useChip(vesk::ChipModel::AT89S52);
        EditorWindow* a = newEditor();
        // Typing into both windows leaves each one unsaved, so each one asks before closing.
        QTest::keyClicks(a->textEdit, "A");
        EditorWindow* b = newEditor();
        QTest::keyClicks(b->textEdit, "B");
        const auto close = [&] {
            if (byExit)
                b->exitAction->trigger();
            else
                frame->close();
        };

        // Answers are used in the order queued: No for the first window, Cancel for the second,
        // which stops the close after both prompts.
        vesk::Prompts::setNextAnswer(vesk::Prompts::Answer::No);
        vesk::Prompts::setNextAnswer(vesk::Prompts::Answer::Cancel);
        close();
        EXPECT_TRUE(frame->isVisible()) << "Cancel keeps the program running";
        EXPECT_EQ(vesk::Prompts::shown().size(), 2);
        // The control register is not yet FFH, which shows the cable is still held.
        EXPECT_NE(controlRegister(), 0xFF);

        vesk::Prompts::clearShown();
        vesk::Prompts::setNextAnswer(vesk::Prompts::Answer::No);
        vesk::Prompts::setNextAnswer(vesk::Prompts::Answer::No);
        close();
        EXPECT_FALSE(frame->isVisible());
        EXPECT_EQ(vesk::Prompts::shown(), QStringList({"Simpan file Anda ke Veskatra ?", "Simpan file Anda ke Veskatra ?"}));
        const std::uint8_t data = chip.port()->read(vesk::DataPort);
        // Once released, RST (bit 80H) is low, enable (bit 08H) is high and the control register
        // reads FFH.
        EXPECT_EQ(data & 0x80, 0) << "RST low";
        EXPECT_EQ(data & 0x08, 0x08) << "enable high";
        EXPECT_EQ(controlRegister(), 0xFF);
        TearDown();
    }
}

// The frame lets the cable go as it goes too: the program's frame goes at the
// end of main, also when the program ends without a close.
TEST_F(Frame, GoingLetsTheCableGo)
{
    vesk::Hookup& chip = useChip(vesk::ChipModel::AT89S52);
    ASSERT_NE(controlRegister(), 0xFF);
    std::optional<std::uint8_t> control, data;
    // The editor windows go after the cable, while the port still exists.
    QObject::connect(newEditor(), &QObject::destroyed, [&] {
        control = chip.port()->read(vesk::ControlPort);
        data = chip.port()->read(vesk::DataPort);
    });
    // Resetting destroys the frame without any close event, as at the end of main.
    frame.reset();
    ASSERT_TRUE(control && data);
    EXPECT_EQ(*control, 0xFF);
    EXPECT_EQ(*data & 0x80, 0) << "RST low";
    EXPECT_EQ(*data & 0x08, 0x08) << "enable high";
}

TEST_F(Frame, StationWindowsAreTheFramesChildrenInTheirFixedOrder)
{
    QStringList names;
    // Only direct children are searched, in the order they were added, so the comparison checks
    // the order as well as the names.
    for (const StationDialog* window : frame->findChildren<StationDialog*>(Qt::FindDirectChildrenOnly))
        names << window->objectName();
    EXPECT_EQ(names, QStringList({"Form1", "Form2", "Form3", "Form4", "Form5", "Form6", "Form7", "Form8", "Form9", "Form10",
                                    "ProgrammerWindow"}));
}

// The windows' global handles follow the windows: null once the station goes.
TEST_F(Frame, HandlesAreClearedWhenTheWindowsGo)
{
    // The global handles point at the live windows while the frame exists.
    ASSERT_EQ(frameWindow, frame.get());
    ASSERT_TRUE(progressDialog && buildResultDialog && driverInstallationWindow);
    // Destroying the frame must null all the handles, including those the assertion above did not
    // check.
    frame.reset();
    EXPECT_FALSE(frameWindow);
    EXPECT_FALSE(progressDialog || buildResultDialog || memoryTableDialog || servicesPanel || chipTypeDialog
                 || lockBitWindow || folderWindow || driverInstallationWindow || aboutWindow || communicationFailureDialog);
}
