#include "workspace_fixture.h"

#include "dialogs/Unit4.h"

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

namespace {

using Frame = WorkspaceTest;

QStringList visibleCaptions(const TFrameForm& frame)
{
    QStringList captions;
    for (QAction* action : frame.ToolBar2->actions()) {
        if (action->isVisible() && !action->text().isEmpty() && !action->isSeparator())
            captions << action->text();
    }
    return captions;
}

} // namespace

TEST_F(Frame, ToolbarFollowsTheNumberOfEditorWindows)
{
    EXPECT_EQ(visibleCaptions(*frame).size(), 7) << "every button shows until the first tick";
    tick();
    EXPECT_EQ(visibleCaptions(*frame), QStringList({"Baru", "Buka File", "Baca ROM ", "Layanan"}));
    EXPECT_TRUE(frame->Banner->isVisible());
    EXPECT_TRUE(frame->ToolBar1->actions().isEmpty());

    TEditForm* first = newEditor();
    tick();
    EXPECT_EQ(visibleCaptions(*frame), QStringList({"Baru", "Buka File", "Simpan", "Cetak", "Baca ROM ", "Compile", "Layanan"}));
    EXPECT_FALSE(frame->Banner->isVisible());
    EXPECT_FALSE(frame->ToolButton5->isVisible());
    EXPECT_EQ(frame->ToolBar1->actions().size(), 4) << "the editor window's menu";
    EXPECT_EQ(frame->ToolBar1->actions().constFirst()->text(), "&File");

    TEditForm* second = newEditor();
    tick();
    for (QAction* browse : {frame->ToolButton5, frame->ToolButton2, frame->ToolButton1})
        EXPECT_TRUE(browse->isVisible());

    frame->Timer4->stop();
    second->Close1->trigger();
    settle();
    EXPECT_TRUE(frame->Timer4->isActive()) << "a closed window brings the toolbar tick";
    tick();
    EXPECT_FALSE(frame->ToolButton5->isVisible());
    EXPECT_FALSE(frame->ToolButton1->isVisible());
    first->Close1->trigger();
    settle();
    tick();
    EXPECT_EQ(visibleCaptions(*frame), QStringList({"Baru", "Buka File", "Baca ROM ", "Layanan"}));
    EXPECT_TRUE(frame->Banner->isVisible());
}

TEST_F(Frame, ButtonsCarryHintsAndHandCursors)
{
    const QList<std::pair<QAction*, QString>> hints = {
        {frame->ToolButton5, "Kembali ke File sebelumnya"}, {frame->ToolButton2, "Maju ke File sesudahnya"},
        {frame->ToolButton3, "Buat File Baru"}, {frame->ToolButton4, "Buka File Assembley"},
        {frame->Savebutton, "Simpan File"}, {frame->ToolButton7, "Cetak File"},
        {frame->ToolButton9, "Baca data pada Memory MCU"}, {frame->Compilebutton, "Cek Program Assembley"},
        {frame->ToolButton11, "Layanan Aplikasi Microcontroller"}};
    for (const auto& [button, hint] : hints) {
        EXPECT_EQ(button->toolTip(), hint);
        EXPECT_EQ(frame->ToolBar2->widgetForAction(button)->cursor().shape(), Qt::PointingHandCursor) << hint.toStdString();
    }
    EXPECT_EQ(frame->StatusBar1[0]->text(), "Line");
    EXPECT_EQ(frame->StatusBar1[0]->width(), 100);
    EXPECT_EQ(frame->StatusBar1[1]->text(), "SIM") << "the port in tests is the simulated one";
    QStringList items;
    for (QAction* item : frame->PopupMenu1->actions())
        items << item->text();
    EXPECT_EQ(items, QStringList({"Hapus ROM\tCtrl+A", "Program ROM", "Baca ROM", "Cek Type MCU", "Cek Blank Data"}));
    EXPECT_TRUE(frame->HapusROM1->shortcut().isEmpty()) << "Ctrl+A is shown beside the erase, never bound to it";
}

TEST_F(Frame, ServicesButtonShowsThePanelAndItsArrowTheMenu)
{
    auto* services = qobject_cast<QToolButton*>(frame->ToolBar2->widgetForAction(frame->ToolButton11));
    ASSERT_TRUE(services);
    EXPECT_EQ(services->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_EQ(services->defaultAction()->menu(), frame->PopupMenu1);
    frame->ToolButton11->trigger();
    EXPECT_TRUE(Form4->isVisible());
}

TEST_F(Frame, PreviousAndNextWrapAroundTheWindows)
{
    TEditForm* a = newEditor();
    TEditForm* b = newEditor();
    TEditForm* c = newEditor();
    ASSERT_EQ(frame->activeEditor(), c);
    frame->ToolButton2->trigger();
    EXPECT_EQ(frame->activeEditor(), a);
    frame->ToolButton5->trigger();
    EXPECT_EQ(frame->activeEditor(), c);
    frame->ToolButton5->trigger();
    EXPECT_EQ(frame->activeEditor(), b);
}

TEST_F(Frame, PrintButtonDoesNothing)
{
    TEditForm* editor = newEditor();
    editor->Editor->setPlainText("NOP");
    frame->ToolButton7->trigger();
    EXPECT_TRUE(vesk::Prompts::shown().isEmpty());
    EXPECT_EQ(frame->editors().size(), 1);
}

// Closing the frame window, by its close box or by "E&xit", asks every editor
// window first; once all agree the cable is let go before the program ends.
TEST_F(Frame, ClosingAsksEveryEditorThenReleasesTheCable)
{
    for (bool byExit : {false, true}) {
        SCOPED_TRACE(byExit ? "E&xit" : "close box");
        SetUp();
        vesk::Programmer& chip = useChip(vesk::ChipModel::AT89S52);
        TEditForm* a = newEditor();
        QTest::keyClicks(a->Editor, "A");
        TEditForm* b = newEditor();
        QTest::keyClicks(b->Editor, "B");
        const auto close = [&] {
            if (byExit)
                b->Exit1->trigger();
            else
                frame->close();
        };

        vesk::Prompts::setNextAnswer(vesk::Prompts::Answer::No);
        vesk::Prompts::setNextAnswer(vesk::Prompts::Answer::Cancel);
        close();
        EXPECT_TRUE(frame->isVisible()) << "Cancel keeps the program running";
        EXPECT_EQ(vesk::Prompts::shown().size(), 2);
        EXPECT_NE(controlRegister(), 0xFF);

        vesk::Prompts::clearShown();
        vesk::Prompts::setNextAnswer(vesk::Prompts::Answer::No);
        vesk::Prompts::setNextAnswer(vesk::Prompts::Answer::No);
        close();
        EXPECT_FALSE(frame->isVisible());
        EXPECT_EQ(vesk::Prompts::shown(), QStringList({"Simpan file Anda ke Veskatra ?", "Simpan file Anda ke Veskatra ?"}));
        const std::uint8_t data = chip.port().read(vesk::DataPort);
        EXPECT_EQ(data & 0x80, 0) << "RST low";
        EXPECT_EQ(data & 0x08, 0x08) << "enable high";
        EXPECT_EQ(controlRegister(), 0xFF);
        TearDown();
    }
}
