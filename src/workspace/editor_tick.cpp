// The editor tick and what it carries out: the command words, the error
// transfer with its line selection, and the lock-bit items kept in step with
// the lock-bit dialog.
#include "editor_window.h"

#include "frame_window.h"
#include "dialogs/build_result_dialog.h"
#include "dialogs/lock_bit_window.h"
#include "workspace/error_positions.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextBlock>

namespace {

enum ErrorColumn { LineIndexColumn, StartColumn, EndColumn };

qint64 cellNumber(const QTableWidget& grid, int row, int column)
{
    const QTableWidgetItem* cell = grid.item(row, column);
    return cell ? cell->text().toLongLong() : 0;
}

void setCell(QTableWidget& grid, int row, int column, qint64 value)
{
    grid.setItem(row, column, new QTableWidgetItem(QString::number(value)));
}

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
    const QString position = QStringLiteral("Nomor %1 : %2").arg(line.blockNumber() + 1).arg(caret - line.position() + 1);
    if (frame_.statusPanels[0]->text() != position)
        frame_.statusPanels[0]->setText(position);
    frame_.currentFileName = fileName;
    if (!carryOutCommand())
        return;
    const bool modified = textEdit->document()->isModified();
    frame_.saveAction->setEnabled(modified);
    frame_.compileAction->setEnabled(!textEdit->document()->isEmpty() && !modified);
    frame_.showMenuOf(this);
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

// Works out where each reported line lies, counting every line break as two
// characters, and shows the entries in the error panel.
bool EditorWindow::errorTransfer()
{
    textEdit->viewport()->setCursor(Qt::WaitCursor);
    const QStringList entries = frame_.errorList;
    errorPositions->setRowCount(int(entries.size()));
    frame_.mailbox.clear();
    const QTextDocument& text = *textEdit->document();
    qint64 start = 0;
    for (int row = 0; row < entries.size(); ++row) {
        if (entries[row].isEmpty())
            continue;
        const std::optional<int> line = vesk::entryLineNumber(entries[row]);
        if (!line)
            return false; // the busy pointer stays, as does the hidden panel
        qint64 end = 0;
        if (*line >= 1) {
            start = vesk::lineStartOffset(text, *line - 1);
            end = vesk::lineStartOffset(text, *line);
        }
        setCell(*errorPositions, row, LineIndexColumn, *line - 1);
        setCell(*errorPositions, row, StartColumn, start);
        setCell(*errorPositions, row, EndColumn, end);
    }
    errorList->clear();
    errorList->addItems(entries);
    textEdit->viewport()->setCursor(Qt::IBeamCursor);
    errorPanel->show();
    return true;
}

// Selects the clicked entry's line from its first character that is not a tab
// or blank to its end plus one character of the line break.
void EditorWindow::errorEntryClicked()
{
    const int row = errorList->currentRow();
    if (row < 0)
        return;
    const QTextDocument& text = *textEdit->document();
    const int line = int(cellNumber(*errorPositions, row, LineIndexColumn));
    const qint64 start = cellNumber(*errorPositions, row, StartColumn) + vesk::leadingBlanks(text, line);
    const qint64 length = cellNumber(*errorPositions, row, EndColumn) - start - 1;
    QTextCursor selection(textEdit->document());
    selection.setPosition(vesk::documentPosition(text, start));
    selection.setPosition(vesk::documentPosition(text, start + length), QTextCursor::KeepAnchor);
    textEdit->setTextCursor(selection);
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
