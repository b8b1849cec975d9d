#include "mcs51_highlighter.h"

#include <QBrush>
#include <QFont>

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

Mcs51Highlighter::Mcs51Highlighter(QTextDocument* document)
    : QSyntaxHighlighter(document)
{
}

QTextCharFormat Mcs51Highlighter::format(SourcePiece piece)
{
    return formats()[std::size_t(piece)];
}

void Mcs51Highlighter::highlightBlock(const QString& text)
{
    scanSourceLine(text, [this](int start, int length, SourcePiece piece) {
        setFormat(start, length, formats()[std::size_t(piece)]);
    });
}

} // namespace vesk
