#include "mcs51_highlighter.h"

#include <QBrush>
#include <QEvent>
#include <QFont>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <array>

namespace vesk {

namespace {

QTextCharFormat makeFormat(QColor colour, bool bold = false, bool italic = false)
{
    QTextCharFormat format;
    format.setForeground(colour);
    if (bold)
        format.setFontWeight(QFont::Bold);
    if (italic)
        format.setFontItalic(true);
    return format;
}

// Indexed by SourcePiece.
// A block's user state once its colours match its text.
constexpr int Coloured = 1;
// Changes up to this many lines are coloured at once, even in an editor.
constexpr int LinesColouredAtOnce = 200;

const std::array<QTextCharFormat, 9>& formats()
{
    static const std::array<QTextCharFormat, 9> table = {
        makeFormat(QColor(0, 0, 200), true),      // Mnemonic
        makeFormat(QColor(128, 0, 128), true),    // Directive
        makeFormat(QColor(0, 128, 128), true),    // Control
        makeFormat(QColor(170, 0, 0)),            // Register
        makeFormat(QColor(0, 100, 160)),          // Sfr
        makeFormat(QColor(190, 80, 0)),           // Number
        makeFormat(QColor(0, 128, 0)),            // String
        makeFormat(QColor(120, 120, 120), false, true), // Comment
        makeFormat(QColor(128, 64, 0), true),     // Label
    };
    return table;
}

} // namespace

Mcs51Highlighter::Mcs51Highlighter(QTextDocument* document, QPlainTextEdit* shownIn)
    : QObject(document), document_(document), shownIn_(shownIn)
{
    connect(document, &QTextDocument::contentsChange, this,
            [this](int position, int, int charsAdded) { colourChange(position, charsAdded); });
    if (shownIn_)
        shownIn_->viewport()->installEventFilter(this);
    rehighlight();
}

QTextCharFormat Mcs51Highlighter::format(SourcePiece piece)
{
    return formats()[std::size_t(piece)];
}

void Mcs51Highlighter::rehighlight()
{
    colourLines(document_->firstBlock(), document_->lastBlock(), true);
}

// The lines from the one holding position to the one holding the last character
// added: coloured now, or when shown for a change of many lines.
void Mcs51Highlighter::colourChange(int position, int charsAdded)
{
    const QTextBlock first = document_->findBlock(position);
    QTextBlock last = document_->findBlock(position + charsAdded);
    if (!last.isValid())
        last = document_->lastBlock();
    if (!first.isValid())
        return;
    if (shownIn_ && last.blockNumber() - first.blockNumber() >= LinesColouredAtOnce) {
        for (QTextBlock block = first; block.isValid(); block = block.next()) {
            block.setUserState(-1);
            if (block == last)
                break;
        }
        return;
    }
    colourLines(first, last, true);
}

// Colours first to last (those not coloured yet, unless evenIfColoured); the layout
// then takes the new colours (within a change the document merges this into the
// change's own relayout).
void Mcs51Highlighter::colourLines(const QTextBlock& first, const QTextBlock& last, bool evenIfColoured)
{
    int from = -1;
    int to = -1;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        if (evenIfColoured || block.userState() != Coloured) {
            colourBlock(block);
            if (from < 0)
                from = block.position();
            to = block.position() + block.length();
        }
        if (block == last)
            break;
    }
    if (from >= 0)
        document_->markContentsDirty(from, to - from);
}

// The lines the editor is about to paint, from its first visible line down one
// viewport's height of lines.
void Mcs51Highlighter::colourShownLines()
{
    const QTextBlock first = shownIn_->cursorForPosition(QPoint(0, 0)).block();
    const int lines = shownIn_->viewport()->height() / std::max(1, shownIn_->fontMetrics().lineSpacing()) + 1;
    QTextBlock last = first;
    for (int i = 0; i < lines && last.next().isValid(); ++i)
        last = last.next();
    colourLines(first, last, false);
}

bool Mcs51Highlighter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched == shownIn_->viewport())
        colourShownLines();
    return QObject::eventFilter(watched, event);
}

void Mcs51Highlighter::colourBlock(const QTextBlock& block)
{
    QList<QTextLayout::FormatRange> ranges;
    scanSourceLine(block.text(), [&ranges](int start, int length, SourcePiece piece) {
        ranges.append({start, length, formats()[std::size_t(piece)]});
    });
    block.layout()->setFormats(ranges);
    QTextBlock(block).setUserState(Coloured);
}

} // namespace vesk
