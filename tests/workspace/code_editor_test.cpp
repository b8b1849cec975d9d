/*
 * Exercises the code editor's search, replace, go-to-line and error-line features on small
 * assembly sources shown in a real window. EditorWithBars builds the editor and both bars on one
 * window and gives the editor the focus, so key clicks and focus checks behave as they do in use.
 * Its helpers read the selection and move the caret by 1-based line number. Error entries pair a
 * message with a text cursor at a line's start, and the tests check that such cursors still find
 * their line after edits around them.
 */
#include "workspace/code_editor.h"
#include "workspace/find_bar.h"
#include "workspace/go_to_line_bar.h"

#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QToolTip>
#include <gtest/gtest.h>

using vesk::CodeEditor;
using vesk::ErrorEntry;

namespace {

// A shown editor with its find and go-to bars, as an editor window holds them.
struct EditorWithBars {
    // Parent of the editor and both bars, so destroying the struct deletes all three with it; it
    // must be declared first so it exists before the members below are built.
    QWidget window;
    CodeEditor* editor = new CodeEditor(&window);
    // Both bars take the editor by reference, so they search and move the caret in this one
    // document.
    vesk::FindBar* find = new vesk::FindBar(*editor, &window);
    vesk::GoToLineBar* goTo = new vesk::GoToLineBar(*editor, &window);

    // Sizes, shows and activates the window and focuses the editor, then processes events so that
    // layout and focus are settled before any test checks hasFocus or isVisible.
    explicit EditorWithBars(const QString& text)
    {
        editor->setPlainText(text);
        window.resize(600, 400);
        editor->resize(600, 300);
        window.show();
        window.activateWindow();
        editor->setFocus();
        QApplication::processEvents();
    }

    QString selection() const { return editor->textCursor().selectedText(); }
    // blockNumber is zero-based, so 1 is added to get the line as the tests count it; it reads the
    // cursor's position, which is the moving end of a selection.
    int selectedLine() const { return editor->textCursor().blockNumber() + 1; }
    void caretTo(int line)
    {
        // Places the caret, with no selection, at the start of the 1-based line; findBlockByNumber
        // takes the zero-based index.
        editor->setTextCursor(QTextCursor(editor->document()->findBlockByNumber(line - 1)));
    }
};

// Builds an entry whose cursor sits at the start of the 1-based line, so the entry follows that
// line as text is inserted or removed above it.
ErrorEntry entryAt(CodeEditor& editor, int line, const QString& text)
{
    return {text, QTextCursor(editor.document()->findBlockByNumber(line - 1))};
}

} // namespace

TEST(FindBar, FindsGoingRoundTheEndWithCaseAndWholeWordChoices)
{
    EditorWithBars view(QStringLiteral("MOVX A,@DPTR\nmov a,#1\nNOP\nMOV A,#2\nnop"));
    view.find->showFind();
    EXPECT_TRUE(view.find->isVisible());
    EXPECT_TRUE(view.find->searchField->hasFocus());

    struct Case {
        const char* name;
        const char* text;
        bool caseSensitive;
        bool wholeWords;
        std::vector<int> linesFromLine3; // lines found by successive searches, starting on line 3
    };
    const Case cases[] = {
        {"any case, any part", "mov", false, false, {4, 1, 2, 4}},
        {"case sensitive", "mov", true, false, {2, 2}},
        {"whole words", "MOV", false, true, {4, 2, 4}},
        {"both", "MOV", true, true, {4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.caretTo(3);
        view.find->searchField->setText(QString::fromUtf8(c.text));
        view.find->caseSensitive->setChecked(c.caseSensitive);
        view.find->wholeWords->setChecked(c.wholeWords);
        for (int line : c.linesFromLine3) {
            ASSERT_TRUE(view.find->findNext());
            EXPECT_EQ(view.selectedLine(), line);
            // The comparison ignores case because, when case sensitivity is off, the selection
            // keeps the document's own case.
            EXPECT_EQ(view.selection().compare(QString::fromUtf8(c.text), Qt::CaseInsensitive), 0);
        }
    }

    // Backward from line 3 goes round the start.
    view.caretTo(1);
    view.find->searchField->setText(QStringLiteral("nop"));
    view.find->caseSensitive->setChecked(true);
    ASSERT_TRUE(view.find->findPrevious());
    EXPECT_EQ(view.selectedLine(), 5);
    EXPECT_EQ(view.find->status->text(), QStringLiteral("Pencarian diulang dari akhir."));

    // Enter in the field searches; nothing found leaves the selection as it was.
    view.find->searchField->setText(QStringLiteral("RETI"));
    QTest::keyClick(view.find->searchField, Qt::Key_Return);
    EXPECT_EQ(view.find->status->text(), QStringLiteral("Teks tidak ditemukan."));
    EXPECT_EQ(view.selection(), QStringLiteral("nop"));

    // Escape closes the bar and gives the text the focus back.
    QTest::keyClick(view.find->searchField, Qt::Key_Escape);
    EXPECT_FALSE(view.find->isVisible());
    EXPECT_TRUE(view.editor->hasFocus());
}

TEST(FindBar, ReplaceAndReplaceAllAsOneUndoStep)
{
    const QString original = QStringLiteral("MOV A,R0\nADD A,R0 ; A\nMOV R0,A\nMOVC A,@A+DPTR");
    EditorWithBars view(original);
    view.find->showReplace();
    view.find->searchField->setText(QStringLiteral("A"));
    view.find->replaceField->setText(QStringLiteral("B"));
    view.find->caseSensitive->setChecked(true);
    view.find->wholeWords->setChecked(true);

    // Replace with no match selected only finds; with one selected, replaces and finds the next.
    view.find->replace();
    EXPECT_EQ(view.editor->toPlainText(), original);
    EXPECT_EQ(view.selection(), QStringLiteral("A"));
    view.find->replace();
    EXPECT_TRUE(view.editor->toPlainText().startsWith(QStringLiteral("MOV B,R0\nADD A,R0")));
    EXPECT_EQ(view.selectedLine(), 2);

    // One undo takes back that single replacement.
    view.editor->document()->undo();
    ASSERT_EQ(view.editor->toPlainText(), original);
    // One undo takes back every replacement, and only them.
    QTextCursor end(view.editor->document());
    end.movePosition(QTextCursor::End);
    // This insertion is an edit of its own made before replaceAll, so the undo below must stop at
    // it; the lower-case a in "; akhir" is never matched.
    end.insertText(QStringLiteral("\n; akhir"));
    const QString before = view.editor->toPlainText();
    EXPECT_EQ(view.find->replaceAll(), 6);
    EXPECT_EQ(view.editor->toPlainText(), QStringLiteral("MOV B,R0\nADD B,R0 ; B\nMOV R0,B\nMOVC B,@B+DPTR\n; akhir"));
    EXPECT_EQ(view.find->status->text(), QStringLiteral("6 teks diganti."));
    view.editor->document()->undo();
    EXPECT_EQ(view.editor->toPlainText(), before);

    // A replacement that holds the text sought is not replaced again.
    view.find->wholeWords->setChecked(false);
    view.find->replaceField->setText(QStringLiteral("AA"));
    // After the undo, seven capital A's remain without whole words: the six above plus the one
    // starting ADD, which gives AADD. Each inserted AA is skipped, or the count and the text would
    // grow beyond these.
    EXPECT_EQ(view.find->replaceAll(), 7);
    EXPECT_TRUE(view.editor->toPlainText().startsWith(QStringLiteral("MOV AA,R0\nAADD AA,R0")));
}

TEST(FindBar, SelectionWithinOneLineBecomesTheTextSought)
{
    EditorWithBars view(QStringLiteral("SJMP LOOP\nNOP"));
    QTextCursor word(view.editor->document());
    // Positions 5 to 9 select "LOOP", the word after "SJMP ".
    word.setPosition(5);
    word.setPosition(9, QTextCursor::KeepAnchor);
    view.editor->setTextCursor(word);
    view.find->showFind();
    EXPECT_EQ(view.find->searchField->text(), QStringLiteral("LOOP"));
    EXPECT_FALSE(view.find->replaceField->isVisible());
    // selectAll spans both lines, so showReplace keeps the text that the earlier showFind put in
    // the field.
    view.editor->selectAll();
    view.find->showReplace();
    EXPECT_EQ(view.find->searchField->text(), QStringLiteral("LOOP")) << "a selection over lines is not sought";
    EXPECT_TRUE(view.find->replaceField->isVisible());
}

TEST(GoToLineBar, MovesTheCaretToTheLineWithinTheText)
{
    QStringList lines;
    // Line n holds "Ln: NOP", 200 lines in all.
    for (int line = 1; line <= 200; ++line)
        lines << QStringLiteral("L%1: NOP").arg(line);
    EditorWithBars view(lines.join(QLatin1Char('\n')));
    // A middle line, then the first and the last, so both ends of the range are reached.
    const std::pair<const char*, int> cases[] = {{"142", 142}, {"1", 1}, {"200", 200}};
    for (const auto& [typed, line] : cases) {
        SCOPED_TRACE(typed);
        view.goTo->open();
        ASSERT_TRUE(view.goTo->lineField->hasFocus());
        // The field opens holding the caret's current line, so its text is selected first and the
        // typed digits replace it instead of being added to it.
        view.goTo->lineField->selectAll();
        QTest::keyClicks(view.goTo->lineField, typed);
        QTest::keyClick(view.goTo->lineField, Qt::Key_Return);
        EXPECT_FALSE(view.goTo->isVisible());
        EXPECT_TRUE(view.editor->hasFocus());
        EXPECT_EQ(view.editor->textCursor().blockNumber() + 1, line);
        // The caret lands in column 0, the line's start.
        EXPECT_EQ(view.editor->textCursor().positionInBlock(), 0);
    }
    view.goTo->open();
    EXPECT_EQ(view.goTo->lineField->value(), 200) << "offers the caret's line";
}

// An error's line is found where it is now, after lines were added and
// removed above it and text typed into and below it.
TEST(CodeEditor, ErrorLineFollowsEditsAndIsSelectedWithoutItsBreak)
{
    EditorWithBars view(QStringLiteral("; judul\nORG 0\n\t\t MOV A,#300\n  NOP\nEND"));
    // The second entry has a null cursor, as for a line past the text's end.
    view.editor->setErrorEntries({entryAt(*view.editor, 3, QStringLiteral("Nomor 3 : Nilai di luar jangkauan")),
                                  {QStringLiteral("Nomor 9 : lewat"), QTextCursor()}});
    QTextCursor edit(view.editor->document());
    edit.insertText(QStringLiteral("; baru 1\n; baru 2\n; baru 3\n")); // above: now line 6
    edit.setPosition(view.editor->document()->findBlockByNumber(3).position());
    // BlockUnderCursor selects the block together with the break before it, so removing the
    // selection deletes the whole line and the lines below move up by one.
    edit.select(QTextCursor::BlockUnderCursor);
    edit.removeSelectedText(); // "; judul" gone: now line 5
    edit.movePosition(QTextCursor::End);
    edit.insertText(QStringLiteral("\n; bawah"));
    edit.setPosition(view.editor->document()->findBlockByNumber(4).position());
    // The error line is block 4 here, the fifth line.
    edit.insertText(QStringLiteral("X: ")); // typed at the line's start

    view.editor->selectErrorLine(view.editor->errorEntries()[0]);
    // Blanks are skipped only before the line's first other character, here the typed X, so the
    // tabs after it stay in the selection; the break at the line's end is left out.
    EXPECT_EQ(view.selection(), QStringLiteral("X: \t\t MOV A,#300"));
    EXPECT_EQ(view.selectedLine(), 5);
    // errorText takes a zero-based block number: 4 is the fifth line, where the entry now sits,
    // and block 2 holds no entry.
    EXPECT_EQ(view.editor->errorText(4), QStringLiteral("Nomor 3 : Nilai di luar jangkauan"));
    EXPECT_TRUE(view.editor->errorText(2).isEmpty());

    // Typing over the selection replaces the one line.
    const int lines = view.editor->blockCount();
    // Typing replaces the selected text; because the break was not selected, the line count stays
    // the same and the next line, "  NOP", is untouched.
    QTest::keyClicks(view.editor, "MOV A,#30");
    EXPECT_EQ(view.editor->blockCount(), lines);
    EXPECT_EQ(view.editor->document()->findBlockByNumber(4).text(), QStringLiteral("MOV A,#30"));
    EXPECT_EQ(view.editor->document()->findBlockByNumber(5).text(), QStringLiteral("  NOP"));

    // Leading tabs and blanks are skipped; an entry without a line puts the caret at the end.
    view.editor->setErrorEntries({entryAt(*view.editor, 6, QStringLiteral("x"))});
    view.editor->selectErrorLine(view.editor->errorEntries()[0]);
    EXPECT_EQ(view.selection(), QStringLiteral("NOP"));
    // An entry with a null cursor has no line to select.
    view.editor->selectErrorLine({QStringLiteral("Nomor 9 : lewat"), QTextCursor()});
    EXPECT_FALSE(view.editor->textCursor().hasSelection());
    EXPECT_TRUE(view.editor->textCursor().atEnd());
}

TEST(CodeEditor, MarginShowsTheErrorMessagesOfALineAsItsTooltip)
{
    EditorWithBars view(QStringLiteral("NOP\nMOV R1,R2\nNOP"));
    view.editor->setErrorEntries({entryAt(*view.editor, 2, QStringLiteral("Nomor 2 : Operand salah")),
                                  entryAt(*view.editor, 2, QStringLiteral("Nomor 2 : Kedua"))});
    // Lets the editor lay out its margin, whose width is checked next.
    QApplication::processEvents();
    QWidget* margin = view.editor->lineMargin();
    ASSERT_GT(margin->width(), 0);
    const QTextBlock second = view.editor->document()->findBlockByNumber(1);
    const int y = view.editor->cursorRect(QTextCursor(second)).center().y();
    QHelpEvent help(QEvent::ToolTip, QPoint(2, y), margin->mapToGlobal(QPoint(2, y)));
    QApplication::sendEvent(margin, &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Nomor 2 : Operand salah\nNomor 2 : Kedua"));
    // Hides the tooltip so it does not stay up into later tests.
    QToolTip::hideText();
}
