#include "workspace_fixture.h"

#include "dialogs/Unit1.h"
#include "dialogs/Unit6.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>

#include <functional>
#include <QTimer>

namespace {

using Mailbox = WorkspaceTest;

QStringList row(const TEditForm& editor, int r)
{
    QStringList cells;
    for (int column = 0; column < 3; ++column) {
        const QTableWidgetItem* cell = editor.StringGrid1->item(r, column);
        cells << (cell ? cell->text() : QString());
    }
    return cells;
}

void clickEntry(TEditForm& editor, int r)
{
    QListWidget& list = *editor.ListBox1;
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(r)).center());
}

// Line lengths 7, 11, 5, 3: CR LF offsets 0, 9, 22, 29; no break after the last.
const QString Source = QStringLiteral("; judul\n\t\t MOV A,#1\n  NOP\nEND");

} // namespace

TEST_F(Mailbox, SaveButtonSavesTheFocusedWindow)
{
    const QString path = file("s.V51", "NOP\r\n");
    TEditForm* other = openEditor(file("other.V51", "NOP\r\n"));
    TEditForm* editor = openEditor(path);
    QTest::keyClicks(other->Editor, "X");
    QTest::keyClicks(editor->Editor, "INC A ");
    focus(editor);
    frame->Savebutton->trigger();
    EXPECT_EQ(frame->Command.text(), "SAVE");
    other->Timer1Timer();
    EXPECT_EQ(frame->Command.text(), "SAVE") << "an unfocused window does nothing";
    editor->Timer1Timer();
    EXPECT_TRUE(frame->Command.text().isEmpty());
    EXPECT_EQ(contents(path), "INC A NOP\r\n");
    EXPECT_EQ(contents(file("other.V51")), "NOP\r\n");
}

TEST_F(Mailbox, FailedSaveStillEmptiesTheMailbox)
{
    QDir(dir.path()).mkdir("taken.V51");
    TEditForm* editor = newEditor();
    QTest::keyClicks(editor->Editor, "NOP");
    frame->Command.write(vesk::CommandWord::Save);
    vesk::Prompts::setNextFileName(file("taken.V51"));
    editor->Timer1Timer();
    EXPECT_TRUE(frame->Command.text().isEmpty());
    EXPECT_EQ(vesk::Prompts::shown().size(), 1);
    EXPECT_TRUE(frame->Savebutton->isEnabled());
}

TEST_F(Mailbox, WordWaitsForTheFirstEditorWindow)
{
    frame->Savebutton->trigger();
    tick();
    EXPECT_EQ(frame->Command.text(), "SAVE");
    TEditForm* editor = newEditor();
    QTest::keyClicks(editor->Editor, "NOP");
    vesk::Prompts::setNextFileName(file("first.V51"));
    tick();
    EXPECT_TRUE(frame->Command.text().isEmpty());
    EXPECT_EQ(contents(file("first.V51")), "NOP");
}

TEST_F(Mailbox, StatusBarShowsTheCaretAndCurrentFileFollowsTheFocus)
{
    TEditForm* untitled = newEditor();
    const QString path = file("pos.V51", "ORG 0\r\n\tMOV A,#5\r\n");
    TEditForm* editor = openEditor(path);
    tick();
    EXPECT_EQ(frame->StatusBar1[0]->text(), "Nomor 1 : 1");
    EXPECT_EQ(frame->CurrentFileName, path);
    QTextCursor caret(editor->Editor->document()->findBlockByNumber(1));
    caret.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 4);
    editor->Editor->setTextCursor(caret);
    tick();
    EXPECT_EQ(frame->StatusBar1[0]->text(), "Nomor 2 : 5");

    focus(untitled);
    EXPECT_TRUE(untitled->Timer1->isActive()) << "the focused window ticks";
    EXPECT_FALSE(editor->Timer1->isActive()) << "the others sleep";
    tick();
    EXPECT_EQ(frame->CurrentFileName, "Veskatra");
    EXPECT_EQ(frame->ToolBar1->actions().constFirst(), untitled->File1->menuAction());
}

TEST_F(Mailbox, SaveAndCompileEnabling)
{
    TEditForm* editor = newEditor();
    tick();
    EXPECT_FALSE(frame->Savebutton->isEnabled()) << "empty, unmodified";
    EXPECT_FALSE(frame->Compilebutton->isEnabled());
    QTest::keyClicks(editor->Editor, "NOP");
    EXPECT_TRUE(frame->Savebutton->isEnabled()) << "every change enables Save at once";
    tick();
    EXPECT_FALSE(frame->Compilebutton->isEnabled()) << "unsaved changes";
    vesk::Prompts::setNextFileName(file("c.V51"));
    editor->Save1->trigger();
    tick();
    EXPECT_FALSE(frame->Savebutton->isEnabled());
    EXPECT_TRUE(frame->Compilebutton->isEnabled());
}

TEST_F(Mailbox, CompileHidesTheErrorPanelAndShowsTheBuildResult)
{
    TEditForm* editor = newEditor();
    editor->Panel1->show();
    frame->Command.write(vesk::CommandWord::Compile);
    tick();
    EXPECT_TRUE(frame->Command.text().isEmpty());
    EXPECT_FALSE(editor->Panel1->isVisible());
    EXPECT_TRUE(Form1->isVisible());
    Form1->hide();
}

TEST_F(Mailbox, OtherTextStaysInTheMailbox)
{
    newEditor();
    frame->Command.write("save");
    tick();
    EXPECT_EQ(frame->Command.text(), "save");
}

TEST_F(Mailbox, TransferComputesCrLfOffsetsAndClicksSelectTheLine)
{
    TEditForm* editor = newEditor();
    editor->Editor->setPlainText(Source);
    frame->ListBox1 = QStringList{"Nomor 2 : Instruksi tidak dikenal", "", "Nomor 4 : x", "Nomor 9 : lewat"};
    frame->Command.write(vesk::CommandWord::Transfer);
    tick();
    EXPECT_TRUE(frame->Command.text().isEmpty());
    ASSERT_TRUE(editor->Panel1->isVisible());
    ASSERT_EQ(editor->StringGrid1->rowCount(), 4);
    EXPECT_EQ(row(*editor, 0), QStringList({"1", "9", "22"}));
    EXPECT_EQ(row(*editor, 1), QStringList({"", "", ""})) << "an empty entry leaves its row";
    EXPECT_EQ(row(*editor, 2), QStringList({"3", "29", "34"}));
    EXPECT_EQ(row(*editor, 3), QStringList({"8", "42", "44"})) << "lines past the end count as empty";
    EXPECT_EQ(editor->ListBox1->count(), 4);

    // Two tabs and a blank are skipped; the selection takes one character of the break.
    clickEntry(*editor, 0);
    EXPECT_EQ(editor->Editor->textCursor().selectedText(), QStringLiteral("MOV A,#1\u2029"));
    EXPECT_TRUE(editor->Editor->hasFocus());
    // The last line has no break: the selection is cut back at the text's end.
    clickEntry(*editor, 2);
    EXPECT_EQ(editor->Editor->textCursor().selectedText(), "END");
}

TEST_F(Mailbox, TransferStopsAtAnEntryWithoutALineNumber)
{
    TEditForm* editor = newEditor();
    editor->Editor->setPlainText(Source);
    frame->ListBox1 = QStringList{"Nomor 3 : a", "Nomor x : b", "Nomor 2 : c"};
    frame->Command.write(vesk::CommandWord::Transfer);
    tick();
    EXPECT_TRUE(frame->Command.text().isEmpty());
    EXPECT_EQ(row(*editor, 0), QStringList({"2", "22", "29"}));
    EXPECT_EQ(row(*editor, 2), QStringList({"", "", ""}));
    EXPECT_FALSE(editor->Panel1->isVisible());
    EXPECT_EQ(editor->ListBox1->count(), 0);
    EXPECT_EQ(editor->Editor->viewport()->cursor().shape(), Qt::WaitCursor);
}

TEST_F(Mailbox, CloseButtonHidesTheErrorPanel)
{
    TEditForm* editor = newEditor();
    editor->Panel1->show();
    QTest::mouseClick(editor->SpeedButton1, Qt::LeftButton);
    EXPECT_FALSE(editor->Panel1->isVisible());
}

TEST_F(Mailbox, LockCopiesAllThreeBoxesAndItemsCopyBack)
{
    TEditForm* editor = newEditor();
    editor->LockBit21->setChecked(true);
    editor->LockBit31->setChecked(true);
    Form6->lock1->setChecked(true);
    Form6->lock2->setChecked(true);
    Form6->lock3->setChecked(false);
    Form6->SXSkinButton1->click();
    EXPECT_EQ(frame->Command.text(), "LOCK");
    tick();
    EXPECT_TRUE(frame->Command.text().isEmpty());
    EXPECT_TRUE(editor->LockBit11->isChecked());
    EXPECT_TRUE(editor->LockBit21->isChecked());
    EXPECT_FALSE(editor->LockBit31->isChecked());

    editor->LockBit21->trigger();
    EXPECT_FALSE(editor->LockBit21->isChecked());
    EXPECT_FALSE(Form6->lock2->isChecked());
    editor->LockBit31->trigger();
    EXPECT_TRUE(Form6->lock3->isChecked());
}

TEST_F(Mailbox, ClipboardItemsFollowSelectionAndClipboard)
{
    TEditForm* editor = newEditor();
    editor->Editor->setPlainText("MOV A,#1");
    QGuiApplication::clipboard()->clear();
    editor->Edit1->aboutToShow();
    for (QAction* item : {editor->Paste1, editor->Paste2, editor->Cut1, editor->Copy2, editor->Delete1})
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    EXPECT_TRUE(editor->Selectall1->isEnabled());

    editor->Selectall1->trigger();
    editor->Edit1->aboutToShow();
    editor->Copy1->trigger();
    editor->PopupMenu1->aboutToShow();
    for (QAction* item : {editor->Paste1, editor->Paste2, editor->Cut1, editor->Cut2, editor->Delete1})
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
    editor->Delete1->trigger();
    EXPECT_TRUE(editor->Editor->toPlainText().isEmpty());
    editor->Paste1->trigger();
    EXPECT_EQ(editor->Editor->toPlainText(), "MOV A,#1");
}

// The tick runs 5 ms after whatever could give it work, so nothing waits unseen.
TEST_F(Mailbox, TickWakesForWordsAndForEventsOfTheFocusedText)
{
    TEditForm* other = newEditor();
    TEditForm* editor = newEditor();
    const std::pair<const char*, std::function<void()>> wakers[] = {
        {"word", [&] { frame->Command.write(vesk::CommandWord::Save); }},
        {"key", [&] { QTest::keyClick(editor->Editor, Qt::Key_A); }},
        {"click", [&] { QTest::mouseClick(editor->Editor->viewport(), Qt::LeftButton); }},
        {"text set", [&] { editor->Editor->setPlainText("NOP"); }},
    };
    for (const auto& [name, wake] : wakers) {
        editor->Timer1->stop();
        other->Timer1->stop();
        wake();
        EXPECT_TRUE(editor->Timer1->isActive()) << name;
        EXPECT_FALSE(other->Timer1->isActive()) << name << ": an unfocused window sleeps";
    }
}
