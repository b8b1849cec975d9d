/*
 * Adds a painted line-number margin, caret-line shading and error marks to a plain text editor.
 * LineMargin is a child widget that hands its painting and tooltips back to CodeEditor, which owns
 * the geometry: it sizes the margin from the block count and font, scrolls or repaints it on the
 * editor's update requests, and finds the block under a point. Error entries are matched to lines
 * through their cursors' current block numbers, so the marks follow edits. Drags carrying local
 * files are ignored so they pass on to a parent.
 */
#include "code_editor.h"

#include "dropped_files.h"

#include <QDropEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QTextBlock>
#include <QToolTip>

namespace vesk {

namespace {

const QColor MarginBackground(240, 238, 230);
const QColor MarginNumber(130, 130, 130);
const QColor ErrorMarkBackground(255, 200, 190);
const QColor ErrorMarkNumber(150, 0, 0);
const QColor CaretLineShade(255, 250, 215);
// Pixels added to the digit width of the margin; half of it stays free to the right of the
// numbers.
constexpr int MarginPadding = 8;

// True when the drag carries at least one local file, the case the three drag handlers let go by.
bool carriesFiles(const QDropEvent* event)
{
    return !droppedFiles(*event->mimeData()).isEmpty();
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

// The margin only paints and explains; the editor knows where its lines are.
class LineMargin : public QWidget {
public:
    explicit LineMargin(CodeEditor* editor)
        : QWidget(editor)
        , editor_(editor)
    {
    }

    QSize sizeHint() const override { return {editor_->lineMarginWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { editor_->paintLineMargin(event); }

    // Answers tooltip requests itself: the messages of the block under the pointer, or hides any
    // tooltip when that line has none or the point lies below the last line.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(event);
            const QString text = editor_->errorText(editor_->blockAt(help->pos().y()));
            if (text.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), text, this);
            // Returning true marks the tooltip event handled, so the base class adds nothing.
            return true;
        }
        return QWidget::event(event);
    }

private:
    CodeEditor* editor_;
};

CodeEditor::CodeEditor(QWidget* parent)
    : QPlainTextEdit(parent)
    , margin_(new LineMargin(this))
{
    connect(this, &QPlainTextEdit::blockCountChanged, this, &CodeEditor::updateMarginWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &CodeEditor::updateMargin);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &CodeEditor::shadeCaretLine);
    updateMarginWidth();
    shadeCaretLine();
}

void CodeEditor::setErrorEntries(const QList<ErrorEntry>& entries)
{
    errorEntries_ = entries;
    margin_->update();
}

// Gathers the texts of every entry whose cursor now sits on this block, in panel order; two
// entries on one line give two lines of text.
QString CodeEditor::errorText(int block) const
{
    // blockAt gives -1 below the text; the empty result then hides the tooltip.
    if (block < 0)
        return {};
    QStringList texts;
    for (const ErrorEntry& entry : errorEntries_) {
        if (!entry.line.isNull() && entry.line.blockNumber() == block)
            texts << entry.text;
    }
    return texts.join(QLatin1Char('\n'));
}

void CodeEditor::selectErrorLine(const ErrorEntry& entry)
{
    QTextCursor selection(document());
    if (entry.line.isNull()) {
        selection.movePosition(QTextCursor::End);
    } else {
        const QTextBlock line = entry.line.block();
        const QString text = line.text();
        int first = 0;
        // Skips leading blanks and tabs; a line of only blanks gives an empty selection at its
        // end.
        while (first < text.size() && isBlank(text[first]))
            ++first;
        selection.setPosition(line.position() + first);
        // The anchor stays at the first non-blank and the caret goes to the line's end, so the
        // line break is left out.
        selection.setPosition(line.position() + int(text.size()), QTextCursor::KeepAnchor);
    }
    setTextCursor(selection);
}

void CodeEditor::goToLine(int line)
{
    const QTextBlock block = document()->findBlockByNumber(qBound(1, line, blockCount()) - 1);
    setTextCursor(QTextCursor(block));
    centerCursor();
}

int CodeEditor::lineMarginWidth() const
{
    // Three digit widths at least, one more for each power of ten from 1000: 999 lines give 3,
    // 1000 give 4, 12345 give 5.
    int digits = 3;
    for (int lines = blockCount(); lines >= 1000; lines /= 10)
        ++digits;
    return MarginPadding + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
}

void CodeEditor::updateMarginWidth()
{
    setViewportMargins(lineMarginWidth(), 0, 0, 0);
}

void CodeEditor::updateMargin(const QRect& rect, int dy)
{
    // A scroll moves the margin's pixels by the same dy; otherwise only the strip the editor
    // repainted is redrawn.
    if (dy)
        margin_->scroll(0, dy);
    else
        margin_->update(0, rect.y(), margin_->width(), rect.height());
}

void CodeEditor::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    // The margin widget covers the viewport margin reserved by updateMarginWidth, at the contents'
    // left edge.
    margin_->setGeometry(QRect(area.left(), area.top(), lineMarginWidth(), area.height()));
}

void CodeEditor::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    // A new font changes the digit width, so both the reserved margin and the margin widget are
    // resized.
    if (event->type() == QEvent::FontChange) {
        updateMarginWidth();
        margin_->setGeometry(QRect(contentsRect().topLeft(), QSize(lineMarginWidth(), contentsRect().height())));
    }
}

void CodeEditor::shadeCaretLine()
{
    QTextEdit::ExtraSelection line;
    line.format.setBackground(CaretLineShade);
    line.format.setProperty(QTextFormat::FullWidthSelection, true);
    line.cursor = textCursor();
    // An empty cursor with FullWidthSelection shades the whole caret line; setting the list
    // replaces the previous shading.
    line.cursor.clearSelection();
    setExtraSelections({line});
}

int CodeEditor::blockAt(int y) const
{
    QTextBlock block = firstVisibleBlock();
    qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
    // Walks down from the first visible block until reaching y, passing over hidden blocks; y past
    // the last block gives -1.
    while (block.isValid() && top <= y) {
        const qreal bottom = top + blockBoundingRect(block).height();
        if (block.isVisible() && y < bottom)
            return block.blockNumber();
        block = block.next();
        top = bottom;
    }
    return -1;
}

void CodeEditor::paintLineMargin(QPaintEvent* event)
{
    QPainter painter(margin_);
    painter.fillRect(event->rect(), MarginBackground);
    // Only the visible lines are looked at, so the margin costs the same for any length of text.
    QTextBlock block = firstVisibleBlock();
    qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
    const int width = margin_->width();
    const int lineHeight = fontMetrics().height();
    // Block numbers of the entries that have a line, gathered once per paint rather than once per
    // row.
    QList<int> errorBlocks;
    for (const ErrorEntry& entry : errorEntries_) {
        if (!entry.line.isNull())
            errorBlocks << entry.line.blockNumber();
    }
    QFont bold = font();
    bold.setBold(true);
    // Stops at the first block starting below the dirty rectangle; blocks ending above it are not
    // drawn.
    while (block.isValid() && top <= event->rect().bottom()) {
        const qreal bottom = top + blockBoundingRect(block).height();
        if (block.isVisible() && bottom >= event->rect().top()) {
            const QRect row(0, int(top), width, int(bottom - top));
            const bool error = errorBlocks.contains(block.blockNumber());
            if (error)
                painter.fillRect(row, ErrorMarkBackground);
            painter.setFont(error ? bold : font());
            painter.setPen(error ? ErrorMarkNumber : MarginNumber);
            // Numbers are right-aligned with half the padding to spare, in a box one font line
            // high at the block's top.
            painter.drawText(QRect(0, int(top), width - MarginPadding / 2, lineHeight), Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(block.blockNumber() + 1));
        }
        block = block.next();
        top = bottom;
    }
}

// Ignoring a file drag lets it go on to the parent window; any other drag is handled as text.
void CodeEditor::dragEnterEvent(QDragEnterEvent* event)
{
    if (carriesFiles(event))
        event->ignore();
    else
        QPlainTextEdit::dragEnterEvent(event);
}

void CodeEditor::dragMoveEvent(QDragMoveEvent* event)
{
    if (carriesFiles(event))
        event->ignore();
    else
        QPlainTextEdit::dragMoveEvent(event);
}

void CodeEditor::dropEvent(QDropEvent* event)
{
    if (carriesFiles(event))
        event->ignore();
    else
        QPlainTextEdit::dropEvent(event);
}

} // namespace vesk
