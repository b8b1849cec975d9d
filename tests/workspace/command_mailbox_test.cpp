/*
 * Tests how editor windows act on command words that the frame window writes into its mailbox, and
 * the status and menu states they keep in step. A frame action or dialog writes a word such as
 * SAVE or LOCK. On an editor window's tick, only the focused window acts on the word and empties
 * the mailbox, and text that is not a command stays where it is. The tests also cover the error
 * panel that a transfer fills from the frame's error list, the edit items that follow the
 * selection and clipboard, and which window's tick timer runs.
 */
#include "workspace_fixture.h"

#include "dialogs/build_result_dialog.h"
#include "dialogs/lock_bit_window.h"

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
#include <QTest>
#include <QTextBlock>

#include <functional>
#include <QTimer>

namespace {

using Mailbox = WorkspaceTest;

// Clicks the middle of row r of the window's error list, as a user would, so the list's click
// handling runs instead of a direct call.
void clickEntry(EditorWindow& editor, int r)
{
    QListWidget& list = *editor.errorList;
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(r)).center());
}

// Four lines, no break after the last.
const QString Source = QStringLiteral("; judul\n\t\t MOV A,#1\n  NOP\nEND");

} // namespace

TEST_F(Mailbox, SaveButtonSavesTheFocusedWindow)
{
    const QString path = file("s.V51", "NOP\r\n");
    EditorWindow* other = openEditor(file("other.V51", "NOP\r\n"));
    EditorWindow* editor = openEditor(path);
    // Both windows now have unsaved changes; the typed text goes in at the start of each, as the
    // saved "INC A NOP" shows below.
    QTest::keyClicks(other->textEdit, "X");
    QTest::keyClicks(editor->textEdit, "INC A ");
    focus(editor);
    // The frame's Save only writes SAVE to the mailbox; the save itself waits for a tick.
    frame->saveAction->trigger();
    EXPECT_EQ(frame->mailbox.text(), "SAVE");
    other->tick();
    EXPECT_EQ(frame->mailbox.text(), "SAVE") << "an unfocused window does nothing";
    editor->tick();
    EXPECT_TRUE(frame->mailbox.text().isEmpty());
    // Only the focused window's file gets its typed text; the other file keeps its original bytes.
    EXPECT_EQ(contents(path), "INC A NOP\r\n");
    EXPECT_EQ(contents(file("other.V51")), "NOP\r\n");
}

TEST_F(Mailbox, FailedSaveStillEmptiesTheMailbox)
{
    // A folder with the file's name makes the write fail.
    QDir(dir.path()).mkdir("taken.V51");
    EditorWindow* editor = newEditor();
    QTest::keyClicks(editor->textEdit, "NOP");
    // The word is written directly, as the frame's Save would write it.
    frame->mailbox.write(vesk::CommandWord::Save);
    vesk::Prompts::setNextFileName(file("taken.V51"));
    // The untitled window asks for a name, gets taken.V51 and fails; the mailbox is emptied
    // anyway, so the word is not left for the next tick, and one message is shown.
    editor->tick();
    EXPECT_TRUE(frame->mailbox.text().isEmpty());
    EXPECT_EQ(vesk::Prompts::shown().size(), 1);
    // Save stays enabled because the text is still unsaved.
    EXPECT_TRUE(frame->saveAction->isEnabled());
}

TEST_F(Mailbox, WordWaitsForTheFirstEditorWindow)
{
    frame->saveAction->trigger();
    // With no editor window open, the tick leaves the word in place.
    tick();
    EXPECT_EQ(frame->mailbox.text(), "SAVE");
    EditorWindow* editor = newEditor();
    QTest::keyClicks(editor->textEdit, "NOP");
    vesk::Prompts::setNextFileName(file("first.V51"));
    tick();
    EXPECT_TRUE(frame->mailbox.text().isEmpty());
    // The typed text has no break after it, so the file holds "NOP" with no line end.
    EXPECT_EQ(contents(file("first.V51")), "NOP");
}

TEST_F(Mailbox, StatusBarShowsTheCaretAndCurrentFileFollowsTheFocus)
{
    EditorWindow* untitled = newEditor();
    const QString path = file("pos.V51", "ORG 0\r\n\tMOV A,#5\r\n");
    EditorWindow* editor = openEditor(path);
    tick();
    // The panel shows line and column, both 1-based.
    EXPECT_EQ(frame->statusPanels[0]->text(), "Nomor 1 : 1");
    EXPECT_EQ(frame->currentFileName, path);
    QTextCursor caret(editor->textEdit->document()->findBlockByNumber(1));
    caret.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 4);
    editor->textEdit->setTextCursor(caret);
    tick();
    EXPECT_EQ(frame->statusPanels[0]->text(), "Nomor 2 : 5");

    focus(untitled);
    EXPECT_TRUE(untitled->tickTimer->isActive()) << "the focused window ticks";
    EXPECT_FALSE(editor->tickTimer->isActive()) << "the others sleep";
    tick();
    // An untitled window reports its default name as the current file.
    EXPECT_EQ(frame->currentFileName, "Veskatra");
    // The focused window's file menu leads the frame's editor menu bar.
    EXPECT_EQ(frame->editorMenuBar->actions().constFirst(), untitled->fileMenu->menuAction());
}

TEST_F(Mailbox, SaveAndCompileEnabling)
{
    EditorWindow* editor = newEditor();
    // An empty, unmodified window gives nothing to save or compile.
    tick();
    EXPECT_FALSE(frame->saveAction->isEnabled()) << "empty, unmodified";
    EXPECT_FALSE(frame->compileAction->isEnabled());
    QTest::keyClicks(editor->textEdit, "NOP");
    EXPECT_TRUE(frame->saveAction->isEnabled()) << "every change enables Save at once";
    tick();
    // Compile is set on the tick and stays off while changes are unsaved.
    EXPECT_FALSE(frame->compileAction->isEnabled()) << "unsaved changes";
    vesk::Prompts::setNextFileName(file("c.V51"));
    // The window's own Save, with no file yet, asks for a name, and the queued name answers it.
    editor->saveAction->trigger();
    tick();
    EXPECT_FALSE(frame->saveAction->isEnabled());
    // Once saved and unmodified, Save is off and Compile on.
    EXPECT_TRUE(frame->compileAction->isEnabled());
}

TEST_F(Mailbox, CompileHidesTheErrorPanelAndShowsTheBuildResult)
{
    EditorWindow* editor = newEditor();
    editor->errorPanel->show();
    // The word is written directly, as the frame's Compile would write it.
    frame->mailbox.write(vesk::CommandWord::Compile);
    tick();
    EXPECT_TRUE(frame->mailbox.text().isEmpty());
    EXPECT_FALSE(editor->errorPanel->isVisible());
    EXPECT_TRUE(buildResultDialog->isVisible());
    // Hides the result dialog again so it is not left shown after the test.
    buildResultDialog->hide();
}

TEST_F(Mailbox, OtherTextStaysInTheMailbox)
{
    newEditor();
    // Words are matched exactly: lower-case "save" is not a command word, so the tick neither acts
    // on it nor clears it.
    frame->mailbox.write("save");
    tick();
    EXPECT_EQ(frame->mailbox.text(), "save");
}

TEST_F(Mailbox, TransferShowsTheEntriesAndClicksSelectTheirLines)
{
    EditorWindow* editor = newEditor();
    editor->textEdit->setPlainText(Source);
    frame->errorList = QStringList{"Nomor 2 : Instruksi tidak dikenal", "", "Nomor 4 : x", "Nomor 9 : lewat"};
    frame->mailbox.write(vesk::CommandWord::Transfer);
    tick();
    EXPECT_TRUE(frame->mailbox.text().isEmpty());
    ASSERT_TRUE(editor->errorPanel->isVisible());
    ASSERT_EQ(editor->errorList->count(), 4);
    EXPECT_EQ(editor->errorList->item(1)->text(), "") << "an empty entry keeps its row";
    // A completed transfer leaves the I-beam cursor on the text; the abandoned transfer below
    // leaves the wait cursor.
    EXPECT_EQ(editor->textEdit->viewport()->cursor().shape(), Qt::IBeamCursor);

    // Two tabs and a blank are skipped; the line break is not selected.
    clickEntry(*editor, 0);
    EXPECT_EQ(editor->textEdit->textCursor().selectedText(), QStringLiteral("MOV A,#1"));
    // The click also moves the focus to the text.
    EXPECT_TRUE(editor->textEdit->hasFocus());
    // The last line has no break: the selection ends at the text's end.
    clickEntry(*editor, 2);
    EXPECT_EQ(editor->textEdit->textCursor().selectedText(), "END");
    // A line past the end counts as an empty line there: the caret goes to the end.
    clickEntry(*editor, 3);
    EXPECT_FALSE(editor->textEdit->textCursor().hasSelection());
    EXPECT_TRUE(editor->textEdit->textCursor().atEnd());
}

TEST_F(Mailbox, TransferStopsAtAnEntryWithoutALineNumber)
{
    EditorWindow* editor = newEditor();
    editor->textEdit->setPlainText(Source);
    // The second entry names no line number.
    frame->errorList = QStringList{"Nomor 3 : a", "Nomor x : b", "Nomor 2 : c"};
    frame->mailbox.write(vesk::CommandWord::Transfer);
    tick();
    EXPECT_TRUE(frame->mailbox.text().isEmpty());
    // The valid first entry is dropped as well: nothing at all is transferred once any entry lacks
    // a number.
    EXPECT_TRUE(editor->textEdit->errorEntries().isEmpty());
    EXPECT_FALSE(editor->errorPanel->isVisible());
    EXPECT_EQ(editor->errorList->count(), 0);
    // The text keeps the wait cursor when the transfer stops.
    EXPECT_EQ(editor->textEdit->viewport()->cursor().shape(), Qt::WaitCursor);
}

TEST_F(Mailbox, CloseButtonHidesTheErrorPanel)
{
    EditorWindow* editor = newEditor();
    editor->errorPanel->show();
    QTest::mouseClick(editor->closeErrorsButton, Qt::LeftButton);
    EXPECT_FALSE(editor->errorPanel->isVisible());
}

TEST_F(Mailbox, LockCopiesAllThreeBoxesAndItemsCopyBack)
{
    EditorWindow* editor = newEditor();
    // The window's items start with 2 and 3 checked, differing from the boxes for items 1 and 3,
    // so copying all three shows in the result.
    editor->lockBit2Action->setChecked(true);
    editor->lockBit3Action->setChecked(true);
    lockBitWindow->lock1->setChecked(true);
    lockBitWindow->lock2->setChecked(true);
    lockBitWindow->lock3->setChecked(false);
    // Done writes LOCK to the mailbox; the tick then copies the three boxes into the window's
    // items.
    lockBitWindow->doneButton->click();
    EXPECT_EQ(frame->mailbox.text(), "LOCK");
    tick();
    EXPECT_TRUE(frame->mailbox.text().isEmpty());
    EXPECT_TRUE(editor->lockBit1Action->isChecked());
    EXPECT_TRUE(editor->lockBit2Action->isChecked());
    EXPECT_FALSE(editor->lockBit3Action->isChecked());

    // Triggering an item toggles it and sets the matching box in the lock bit window at once,
    // without going through the mailbox.
    editor->lockBit2Action->trigger();
    EXPECT_FALSE(editor->lockBit2Action->isChecked());
    EXPECT_FALSE(lockBitWindow->lock2->isChecked());
    editor->lockBit3Action->trigger();
    EXPECT_TRUE(lockBitWindow->lock3->isChecked());
}

TEST_F(Mailbox, ClipboardItemsFollowSelectionAndClipboard)
{
    EditorWindow* editor = newEditor();
    editor->textEdit->setPlainText("MOV A,#1");
    // With an empty clipboard and no selection, paste, cut, copy and delete are off while select
    // all stays on.
    QGuiApplication::clipboard()->clear();
    // aboutToShow is emitted by hand so the items are refreshed as they are when the menu opens.
    editor->editMenu->aboutToShow();
    for (QAction* item : {editor->pasteAction, editor->contextPasteAction, editor->cutAction, editor->contextCopyAction, editor->deleteAction})
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    EXPECT_TRUE(editor->selectAllAction->isEnabled());

    editor->selectAllAction->trigger();
    editor->editMenu->aboutToShow();
    // Copy puts the whole text on the clipboard; opening the context menu then refreshes its items
    // too.
    editor->copyAction->trigger();
    editor->contextMenu->aboutToShow();
    for (QAction* item : {editor->pasteAction, editor->contextPasteAction, editor->cutAction, editor->contextCutAction, editor->deleteAction})
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
    // Delete removes the selected text, and paste puts the copied text back.
    editor->deleteAction->trigger();
    EXPECT_TRUE(editor->textEdit->toPlainText().isEmpty());
    editor->pasteAction->trigger();
    EXPECT_EQ(editor->textEdit->toPlainText(), "MOV A,#1");
}

// The tick runs 5 ms after whatever could give it work, so nothing waits unseen.
TEST_F(Mailbox, TickWakesForWordsAndForEventsOfTheFocusedText)
{
    EditorWindow* other = newEditor();
    EditorWindow* editor = newEditor();
    // Each waker is one kind of event that must start the focused window's tick: a mailbox word, a
    // key, a click or new text.
    const std::pair<const char*, std::function<void()>> wakers[] = {
        {"word", [&] { frame->mailbox.write(vesk::CommandWord::Save); }},
        {"key", [&] { QTest::keyClick(editor->textEdit, Qt::Key_A); }},
        {"click", [&] { QTest::mouseClick(editor->textEdit->viewport(), Qt::LeftButton); }},
        {"text set", [&] { editor->textEdit->setPlainText("NOP"); }},
    };
    for (const auto& [name, wake] : wakers) {
        // Both timers are stopped first, so each waker alone has to restart the focused window's
        // timer.
        editor->tickTimer->stop();
        other->tickTimer->stop();
        wake();
        EXPECT_TRUE(editor->tickTimer->isActive()) << name;
        EXPECT_FALSE(other->tickTimer->isActive()) << name << ": an unfocused window sleeps";
    }
}
