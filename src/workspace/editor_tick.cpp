// The editor tick and what it carries out: the command words, the error
// transfer with its line selection, and the lock-bit items kept in step with
// the lock-bit dialog.
#include "editor_window.h"

#include "frame_window.h"
#include "dialogs/build_result_dialog.h"
#include "dialogs/lock_bit_window.h"
#include "workspace/code_editor.h"
#include "workspace/error_positions.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QTextBlock>

namespace {

std::array<QCheckBox*, 3> lockBoxes()
{
    return {lockBitWindow->lock1, lockBitWindow->lock2, lockBitWindow->lock3};
}

} // namespace

// Runs every 5 ms; only the window whose text has the focus acts, and it does a
// fixed handful of steps, so many open windows stay cheap.
void EditorWindow::tick()
{
    if (!textEdit->hasFocus())
        return;
    const int caret = textEdit->textCursor().selectionEnd();
    const QTextBlock line = textEdit->document()->findBlock(caret);
    emit caretReported(line.blockNumber() + 1, caret - line.position() + 1, fileName);
    if (!carryOutCommand())
        return;
    emit textReported(textEdit->document()->isModified(), textEdit->document()->isEmpty());
}

bool EditorWindow::carryOutCommand()
{
    const QString word = frame_.mailbox.text();
    if (word == vesk::CommandWord::Save) {
        save();
        frame_.mailbox.clear();
    } else if (word == vesk::CommandWord::Compile) {
        errorPanel->hide();
        frame_.mailbox.clear();
        buildResultDialog->show();
        buildResultDialog->repaint();
    } else if (word == vesk::CommandWord::Lock) {
        frame_.mailbox.clear();
        lockBitsFromDialog();
    } else if (word == vesk::CommandWord::Transfer) {
        return errorTransfer();
    }
    return true;
}

// Shows the entries in the error panel. Each entry holds on to the line it
// names by a cursor at the line's start, which the text carries along with
// every edit, so a click finds the line where it is now.
bool EditorWindow::errorTransfer()
{
    textEdit->viewport()->setCursor(Qt::WaitCursor);
    const QStringList texts = frame_.errorList;
    frame_.mailbox.clear();
    QTextDocument& text = *textEdit->document();
    QList<vesk::ErrorEntry> entries;
    for (const QString& entry : texts) {
        QTextCursor line;
        if (!entry.isEmpty()) {
            const std::optional<int> number = vesk::entryLineNumber(entry);
            if (!number)
                return false; // the busy pointer stays, as does the hidden panel
            // A line past the end of the text names no line: its entry leads to the end.
            if (*number >= 1 && *number <= text.blockCount())
                line = QTextCursor(text.findBlockByNumber(*number - 1));
        }
        entries.append({entry, line});
    }
    textEdit->setErrorEntries(entries);
    errorList->clear();
    errorList->addItems(texts);
    textEdit->viewport()->setCursor(Qt::IBeamCursor);
    errorPanel->show();
    return true;
}

// Selects the clicked entry's line from its first character that is not a tab
// or blank to its end, without the line break: typing replaces that one line.
void EditorWindow::errorEntryClicked()
{
    const int row = errorList->currentRow();
    if (row < 0 || row >= textEdit->errorEntries().size())
        return;
    textEdit->selectErrorLine(textEdit->errorEntries()[row]);
    textEdit->setFocus();
}

void EditorWindow::lockBitsFromDialog()
{
    const auto boxes = lockBoxes();
    const auto items = lockBitItems();
    for (std::size_t bit = 0; bit < boxes.size(); ++bit)
        items[bit]->setChecked(boxes[bit]->isChecked());
}

void EditorWindow::lockBitToDialog(int bit)
{
    lockBoxes()[bit]->setChecked(lockBitItems()[bit]->isChecked());
}

// The items are checkable: the click has toggled the mark already.
void EditorWindow::lockBit1Clicked()
{
    lockBitToDialog(0);
}

void EditorWindow::lockBit2Clicked()
{
    lockBitToDialog(1);
}

void EditorWindow::lockBit3Clicked()
{
    lockBitToDialog(2);
}
