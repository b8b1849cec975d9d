// The editor tick and what it carries out: the command words, the error
// transfer with its line selection, and the lock-bit items kept in step with
// the lock-bit dialog.
#include "MDIEdit.h"

#include "MDIFrame.h"
#include "dialogs/Unit1.h"
#include "dialogs/Unit6.h"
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
    return {Form6->lock1, Form6->lock2, Form6->lock3};
}

} // namespace

// Runs every 5 ms; only the window whose text has the focus acts, and it does a
// fixed handful of steps, so many open windows stay cheap.
void TEditForm::Timer1Timer()
{
    if (!Editor->hasFocus())
        return;
    const int caret = Editor->textCursor().selectionEnd();
    const QTextBlock line = Editor->document()->findBlock(caret);
    const QString position = QStringLiteral("Nomor %1 : %2").arg(line.blockNumber() + 1).arg(caret - line.position() + 1);
    if (frame_.StatusBar1[0]->text() != position)
        frame_.StatusBar1[0]->setText(position);
    frame_.CurrentFileName = FileName;
    if (!carryOutCommand())
        return;
    const bool modified = Editor->document()->isModified();
    frame_.Savebutton->setEnabled(modified);
    frame_.Compilebutton->setEnabled(!Editor->document()->isEmpty() && !modified);
    frame_.showMenuOf(this);
}

bool TEditForm::carryOutCommand()
{
    const QString word = frame_.Command.text();
    if (word == vesk::CommandWord::Save) {
        Save();
        frame_.Command.clear();
    } else if (word == vesk::CommandWord::Compile) {
        Panel1->hide();
        frame_.Command.clear();
        Form1->show();
        Form1->repaint();
    } else if (word == vesk::CommandWord::Lock) {
        frame_.Command.clear();
        lockBitsFromDialog();
    } else if (word == vesk::CommandWord::Transfer) {
        return errorTransfer();
    }
    return true;
}

// Works out where each reported line lies, counting every line break as two
// characters, and shows the entries in the error panel.
bool TEditForm::errorTransfer()
{
    Editor->viewport()->setCursor(Qt::WaitCursor);
    const QStringList entries = frame_.ListBox1;
    StringGrid1->setRowCount(int(entries.size()));
    frame_.Command.clear();
    const QTextDocument& text = *Editor->document();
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
        setCell(*StringGrid1, row, LineIndexColumn, *line - 1);
        setCell(*StringGrid1, row, StartColumn, start);
        setCell(*StringGrid1, row, EndColumn, end);
    }
    ListBox1->clear();
    ListBox1->addItems(entries);
    Editor->viewport()->setCursor(Qt::IBeamCursor);
    Panel1->show();
    return true;
}

// Selects the clicked entry's line from its first character that is not a tab
// or blank to its end plus one character of the line break.
void TEditForm::ListBox1Click()
{
    const int row = ListBox1->currentRow();
    if (row < 0)
        return;
    const QTextDocument& text = *Editor->document();
    const int line = int(cellNumber(*StringGrid1, row, LineIndexColumn));
    const qint64 start = cellNumber(*StringGrid1, row, StartColumn) + vesk::leadingBlanks(text, line);
    const qint64 length = cellNumber(*StringGrid1, row, EndColumn) - start - 1;
    QTextCursor selection(Editor->document());
    selection.setPosition(vesk::documentPosition(text, start));
    selection.setPosition(vesk::documentPosition(text, start + length), QTextCursor::KeepAnchor);
    Editor->setTextCursor(selection);
    Editor->setFocus();
}

void TEditForm::lockBitsFromDialog()
{
    const auto boxes = lockBoxes();
    const auto items = lockBitItems();
    for (std::size_t bit = 0; bit < boxes.size(); ++bit)
        items[bit]->setChecked(boxes[bit]->isChecked());
}

void TEditForm::lockBitToDialog(int bit)
{
    lockBoxes()[bit]->setChecked(lockBitItems()[bit]->isChecked());
}

// The items are checkable: the click has toggled the mark already.
void TEditForm::LockBit11Click()
{
    lockBitToDialog(0);
}

void TEditForm::LockBit21Click()
{
    lockBitToDialog(1);
}

void TEditForm::LockBit31Click()
{
    lockBitToDialog(2);
}
