/*
 * Tests the editor window's text tools by driving its real widgets with QTest key and mouse
 * events. It covers error-panel entries that follow their lines through edits, the find/replace
 * and go-to-line bars, the two redo shortcuts, the unsaved mark in the caption, the recent-files
 * submenu and the fixed-width font choice. Each test gets its windows from the fixture's newEditor
 * or openEditor and checks the outcome through the text document, the caret and the menus. The
 * helpers below read a line by its 1-based number, click an error row where a user would, and list
 * the recent-files menu after making it fill itself.
 */
#include "workspace_fixture.h"

#include "workspace/code_editor.h"
#include "workspace/station_windows.h"
#include "workspace/editor_font.h"
#include "workspace/find_bar.h"
#include "workspace/go_to_line_bar.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>

namespace {

using EditorTools = WorkspaceTest;

// Clicks at the centre of the row's on-screen rectangle inside the viewport, so the click goes
// through the list's own mouse handling instead of setting the current row directly; row is
// 0-based and must name an existing entry.
void clickEntry(EditorWindow& editor, int row)
{
    QListWidget& list = *editor.errorList;
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
}

// Lines are counted from 1 as in the error messages, while findBlockByNumber counts from 0, so
// line(editor, 4) reads block 3.
QString line(const EditorWindow& editor, int number)
{
    return editor.textEdit->document()->findBlockByNumber(number - 1).text();
}

// Finds the recent-files submenu by its caption among the File menu's actions and returns null
// when no submenu carries that caption.
QMenu* recentMenu(const EditorWindow& editor)
{
    for (QAction* item : editor.fileMenu->actions()) {
        if (item->menu() && item->text() == QStringLiteral("File terakhir"))
            return item->menu();
    }
    return nullptr;
}

QStringList recentItems(const EditorWindow& editor)
{
    QMenu* menu = recentMenu(editor);
    // A missing menu gives a one-entry marker list, so the comparison fails with a readable value
    // instead of dereferencing null.
    if (!menu)
        return {QStringLiteral("<no menu>")};
    // Emits aboutToShow by hand so the menu rebuilds its entries as it would when opened; without
    // it the actions could still be stale.
    menu->aboutToShow();
    QStringList items;
    for (const QAction* item : menu->actions())
        items << item->toolTip() + (item->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
    return items;
}

} // namespace

// The error panel's entries hold on to their lines while the text is edited
// above, below and in them; a click selects the line's text without its break,
// so typing over it replaces that one line.
TEST_F(EditorTools, ErrorEntryClickedAfterEditsSelectsItsLine)
{
    EditorWindow* editor = newEditor();
    editor->textEdit->setPlainText(QStringLiteral("; judul\nORG 0\n\t\t MOV A,#300\n  NOP\nEND"));
    frame->errorList = QStringList{QStringLiteral("Nomor 3 : Nilai di luar jangkauan"), QStringLiteral("Nomor 5 : x"),
                                  QStringLiteral("Nomor 9 : lewat")};
    // Sending Transfer and then ticking is what makes the editor take up frame->errorList; the
    // assertions after it check that the panel appeared and that block 2 got the mark.
    frame->mailbox.write(vesk::CommandWord::Transfer);
    tick();
    ASSERT_TRUE(editor->errorPanel->isVisible());
    EXPECT_EQ(editor->textEdit->errorText(2), QStringLiteral("Nomor 3 : Nilai di luar jangkauan"));

    // Two lines added above, one removed above, one added below the error.
    QTest::keyClick(editor->textEdit, Qt::Key_Home, Qt::ControlModifier);
    // Two lines are typed in at the very start, which pushes the MOV line from 3 to 5.
    QTest::keyClicks(editor->textEdit, "$MOD52");
    QTest::keyClick(editor->textEdit, Qt::Key_Return);
    QTest::keyClicks(editor->textEdit, "; baru");
    QTest::keyClick(editor->textEdit, Qt::Key_Return);
    // Down lands on the old "; judul" line, now block 2, and the selection runs to its end without
    // its break.
    editor->textEdit->moveCursor(QTextCursor::Down);
    editor->textEdit->moveCursor(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTest::keyClick(editor->textEdit, Qt::Key_Delete); // "; judul" emptied
    QTest::keyClick(editor->textEdit, Qt::Key_Delete); // and its line joined away
    editor->textEdit->moveCursor(QTextCursor::End);
    QTest::keyClick(editor->textEdit, Qt::Key_Return);
    QTest::keyClicks(editor->textEdit, "; bawah");
    // Tracing the line number: 3, plus 2 lines added above, minus 1 joined away, gives 4.
    ASSERT_EQ(line(*editor, 4), QStringLiteral("\t\t MOV A,#300"));

    clickEntry(*editor, 0);
    // The selection starts after the leading tabs and space and stops before the break, so "\t\t
    // MOV A,#300" yields "MOV A,#300".
    EXPECT_EQ(editor->textEdit->textCursor().selectedText(), QStringLiteral("MOV A,#300"));
    EXPECT_EQ(editor->textEdit->textCursor().blockNumber(), 3);
    EXPECT_TRUE(editor->textEdit->hasFocus());
    EXPECT_EQ(editor->textEdit->errorText(3), QStringLiteral("Nomor 3 : Nilai di luar jangkauan")) << "the mark moved along";
    const int lines = editor->textEdit->blockCount();
    // Typing replaces the selection. An unchanged block count shows that the line break was not
    // selected and no line was merged.
    QTest::keyClicks(editor->textEdit, "MOV A,#30");
    EXPECT_EQ(editor->textEdit->blockCount(), lines);
    EXPECT_EQ(line(*editor, 4), QStringLiteral("\t\t MOV A,#30"));
    EXPECT_EQ(line(*editor, 5), QStringLiteral("  NOP"));

    clickEntry(*editor, 1);
    EXPECT_EQ(editor->textEdit->textCursor().selectedText(), QStringLiteral("END"));
    // A line past the end of the text: the caret goes to the end.
    clickEntry(*editor, 2);
    EXPECT_FALSE(editor->textEdit->textCursor().hasSelection());
    EXPECT_TRUE(editor->textEdit->textCursor().atEnd());
}

TEST_F(EditorTools, FindReplaceAndGoToLineFromTheEditorMenu)
{
    // NOP sits in blocks 1 and 3, so each search step has a distinct block to land on.
    EditorWindow* editor = newEditor();
    editor->textEdit->setPlainText(QStringLiteral("MOV A,#1\nNOP\nMOV A,#2\nNOP"));
    auto* find = editor->findChild<vesk::FindBar*>();
    auto* goTo = editor->findChild<vesk::GoToLineBar*>();
    ASSERT_TRUE(find && goTo);

    QTest::keyClick(editor->textEdit, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(find->isVisible());
    ASSERT_TRUE(find->searchField->hasFocus());
    EXPECT_FALSE(find->replaceField->isVisible());
    // Lowercase "nop" finds "NOP", so the search ignores case; Return searches from the caret at
    // the start and stops on block 1.
    QTest::keyClicks(find->searchField, "nop");
    QTest::keyClick(find->searchField, Qt::Key_Return);
    EXPECT_EQ(editor->textEdit->textCursor().blockNumber(), 1);
    QTest::keyClick(find->searchField, Qt::Key_F3);
    EXPECT_EQ(editor->textEdit->textCursor().blockNumber(), 3);
    QTest::keyClick(find->searchField, Qt::Key_Escape);
    ASSERT_TRUE(editor->textEdit->hasFocus());
    // F3 after block 3 wraps around to block 1, which shows both that the search wraps and that F3
    // works from the editor once the bar has closed.
    QTest::keyClick(editor->textEdit, Qt::Key_F3); // the bar closed, the text sought kept
    EXPECT_EQ(editor->textEdit->textCursor().blockNumber(), 1);

    QTest::keyClick(editor->textEdit, Qt::Key_H, Qt::ControlModifier);
    ASSERT_TRUE(find->replaceField->isVisible());
    find->searchField->setText(QStringLiteral("MOV A"));
    find->replaceField->setText(QStringLiteral("MOV R0"));
    // Both occurrences of "MOV A" are replaced in one click, while the "#1" and "#2" operands are
    // kept.
    find->replaceAllButton->click();
    EXPECT_EQ(editor->textEdit->toPlainText(), QStringLiteral("MOV R0,#1\nNOP\nMOV R0,#2\nNOP"));

    QTest::keyClick(editor->textEdit, Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(goTo->lineField->hasFocus());
    // Selecting everything first makes the typed "3" replace whatever the field already held.
    goTo->lineField->selectAll();
    QTest::keyClicks(goTo->lineField, "3");
    QTest::keyClick(goTo->lineField, Qt::Key_Return);
    EXPECT_EQ(editor->textEdit->textCursor().blockNumber(), 2);
    EXPECT_TRUE(editor->textEdit->hasFocus());
}

TEST_F(EditorTools, RedoOnCtrlYAndCtrlShiftZ)
{
    EditorWindow* editor = newEditor();
    // Each combination is tried on freshly cleared text, so the second pass does not depend on the
    // first one's undo stack.
    for (const QKeyCombination redo : {Qt::ControlModifier | Qt::Key_Y, Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z}) {
        editor->textEdit->clear();
        QTest::keyClicks(editor->textEdit, "NOP");
        // A single Ctrl+Z empties the text, so the three typed keystrokes form one undo step.
        QTest::keyClick(editor->textEdit, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_TRUE(editor->textEdit->toPlainText().isEmpty());
        QTest::keyClick(editor->textEdit, redo.key(), redo.keyboardModifiers());
        EXPECT_EQ(editor->textEdit->toPlainText(), QStringLiteral("NOP"));
    }
}

TEST_F(EditorTools, CaptionMarksUnsavedText)
{
    // The file is opened from disk, so it starts unmodified even though its line ends are CRLF.
    EditorWindow* editor = openEditor(file("mark.V51", "NOP\r\n"));
    auto* window = qobject_cast<QMdiSubWindow*>(editor->parentWidget());
    ASSERT_TRUE(window);
    EXPECT_FALSE(editor->isWindowModified());
    QTest::keyClicks(editor->textEdit, "; x");
    EXPECT_TRUE(editor->isWindowModified());
    // The MDI subwindow that holds the editor mirrors the modified flag, which is what marks its
    // caption.
    EXPECT_TRUE(window->isWindowModified());
    editor->saveAction->trigger();
    EXPECT_FALSE(editor->isWindowModified());
    EXPECT_FALSE(window->isWindowModified());
}

TEST_F(EditorTools, RecentFilesInTheFileMenu)
{
    QStringList paths;
    // Six files are opened against a list that shows five, so the oldest, r1, must drop out.
    for (int n = 1; n <= 6; ++n)
        paths << file(QStringLiteral("r%1.V51").arg(n), "NOP\r\n");
    for (const QString& path : paths)
        openEditor(path);
    EditorWindow* editor = frame->editors().constLast();
    // The newest comes first: r6 down to r2.
    EXPECT_EQ(recentItems(*editor), QStringList({paths[5], paths[4], paths[3], paths[2], paths[1]}));

    // Saved under a new name, a file becomes the most recent; a deleted one goes.
    vesk::Prompts::setNextFileName(file("baru.V51"));
    editor->saveAsAction->trigger();
    QFile::remove(paths[3]);
    // Trace: saving as baru gives baru, r6, r5, r4, r3, pushing r2 out at five entries; then
    // deleting r4 leaves the four shown.
    EXPECT_EQ(recentItems(*editor), QStringList({file("baru.V51"), paths[5], paths[4], paths[2]}));

    // Kept for a new frame window, and an item opens its file.
    frame.reset();
    settle();
    frame = createStationWindows();
    frame->show();
    EditorWindow* fresh = newEditor();
    EXPECT_EQ(recentItems(*fresh), QStringList({file("baru.V51"), paths[5], paths[4], paths[2]}));
    // Entry 2 of baru, r6, r5, r3 is r5, which is paths[4].
    recentMenu(*fresh)->actions().at(2)->trigger();
    EXPECT_EQ(frame->editors().constLast()->fileName, paths[4]);
    // The file's CRLF line end reads back as a plain "\n".
    EXPECT_EQ(frame->editors().constLast()->textEdit->toPlainText(), QStringLiteral("NOP\n"));
}

TEST_F(EditorTools, FixedWidthFontIsOneChoiceAwayAndRemembered)
{
    EditorWindow* editor = newEditor();
    const QFont standard = editor->textEdit->font();
    // A new window starts with the proportional font from vesk::editorFont(false).
    EXPECT_EQ(standard, vesk::editorFont(false));
    QAction* choice = nullptr;
    for (QAction* item : editor->settingsMenu->actions()) {
        if (item->text() == QStringLiteral("Huruf lebar tetap"))
            choice = item;
    }
    ASSERT_TRUE(choice);
    EXPECT_FALSE(choice->isChecked());
    // The second window is created before the trigger, so the check below shows that the choice
    // reaches windows already open.
    EditorWindow* other = newEditor();
    choice->trigger();
    for (EditorWindow* window : {editor, other}) {
        EXPECT_TRUE(QFontInfo(window->textEdit->font()).fixedPitch());
        // Only the family changes with the choice; the pixel size stays at the standard one.
        EXPECT_EQ(window->textEdit->font().pixelSize(), standard.pixelSize());
    }
    EXPECT_TRUE(newEditor()->textEdit->font().fixedPitch()) << "a new window takes the remembered choice";
    choice->trigger();
    // Unchecking brings the exact standard font back, not merely some proportional font.
    EXPECT_EQ(other->textEdit->font(), standard);
}
