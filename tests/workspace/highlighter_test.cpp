/*
 * Checks the MCS-51 source highlighter in two ways: which format each piece of one source line
 * gets, and when lines in a shown editor get coloured. formatOf builds a throwaway document with a
 * highlighter attached, forces a full pass, and reads back the format ranges left on the line's
 * layout, matched against one whole-word occurrence of the piece. The second test drives a real
 * QPlainTextEdit and treats a block as coloured when its layout carries any format range at all.
 */
#include "workspace/mcs51_highlighter.h"

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <optional>

using vesk::SourcePiece;

namespace {

// The format the highlighter gave the first occurrence of `piece` in a one-line document.
std::optional<QTextCharFormat> formatOf(const QString& line, const QString& piece)
{
    // The highlighter is attached to this local document, and both live only for this call;
    // rehighlight forces the pass so the layout's formats are filled before they are read.
    QTextDocument document(line);
    vesk::Mcs51Highlighter highlighter(&document);
    highlighter.rehighlight();
    // The piece as a whole: "C" in "CPL C" is the register, not the mnemonic's first letter.
    const QRegularExpression alone(QStringLiteral("(?<!\\w)%1(?!\\w)").arg(QRegularExpression::escape(piece)));
    const qsizetype start = line.indexOf(alone);
    // A start of -1 means the case names a piece that is not in the line; no range can then match
    // below, so the result is plain as well.
    EXPECT_GE(start, 0) << piece.toStdString();
    // Ranges are checked in layout order, and the first one covering the piece's first character
    // decides: an exact start and length gives its format, any other extent gives nothing.
    for (const QTextLayout::FormatRange& range : document.firstBlock().layout()->formats()) {
        if (range.start == start && range.length == piece.size())
            return range.format;
        if (range.start <= start && start < range.start + range.length)
            return std::nullopt; // coloured, but not as one piece
    }
    // No range touches the piece, so the highlighter left it plain.
    return std::nullopt;
}

} // namespace

TEST(Mcs51Highlighter, ColoursEachPieceOfASourceLine)
{
    // Several cases share one line so that each piece of it is checked on its own.
    struct Case {
        const char* line;
        const char* piece;
        std::optional<SourcePiece> expected; // nothing: plain
    };
    const Case cases[] = {
        {"LOOP:  MOV A,#0FFH ; hitung", "LOOP", SourcePiece::Label},
        {"LOOP:  MOV A,#0FFH ; hitung", "MOV", SourcePiece::Mnemonic},
        {"LOOP:  MOV A,#0FFH ; hitung", "A", SourcePiece::Register},
        {"LOOP:  MOV A,#0FFH ; hitung", "0FFH", SourcePiece::Number},
        {"LOOP:  MOV A,#0FFH ; hitung", "; hitung", SourcePiece::Comment},
        {"\tmovx @dptr,a", "movx", SourcePiece::Mnemonic},
        {"\tmovx @dptr,a", "@dptr", SourcePiece::Register},
        {"\tMOV R7,@R1", "R7", SourcePiece::Register},
        {"\tMOV R7,@R1", "@R1", SourcePiece::Register},
        {"\tMUL AB", "AB", SourcePiece::Register},
        {"\tCPL C", "C", SourcePiece::Register},
        {"\tSETB P1.0", "P1", SourcePiece::Sfr},
        {"\tSETB P1.0", "0", SourcePiece::Number},
        {"\tMOV T2CON,#0", "T2CON", SourcePiece::Sfr},    // 8052
        {"\tMOV WDTRST,#1EH", "WDTRST", SourcePiece::Sfr}, // AT89S52
        {"\tCLR CY", "CY", SourcePiece::Sfr},               // bit name
        {"$MOD52", "$MOD52", SourcePiece::Control},
        {"  $INCLUDE(REG52.INC)", "$INCLUDE", SourcePiece::Control},
        {"COUNT EQU 10101010B", "EQU", SourcePiece::Directive},
        {"COUNT EQU 10101010B", "COUNT", std::nullopt},
        {"COUNT EQU 10101010B", "10101010B", SourcePiece::Number},
        {"\tORG 0000H", "ORG", SourcePiece::Directive},
        {"\tMOV A,#HIGH(TABEL)", "HIGH", SourcePiece::Directive},
        {"DELAY MACRO N", "MACRO", SourcePiece::Directive},
        {"\tDB 17O,17Q,99D,0x1F", "17O", SourcePiece::Number},
        {"\tDB 17O,17Q,99D,0x1F", "17Q", SourcePiece::Number},
        {"\tDB 17O,17Q,99D,0x1F", "99D", SourcePiece::Number},
        {"\tDB 17O,17Q,99D,0x1F", "0x1F", SourcePiece::Number},
        {"\tDB 102B,12G", "102B", std::nullopt}, // malformed numbers stay plain
        {"\tDB 102B,12G", "12G", std::nullopt},
        {"\tDB 'it''s;', \"x;y\" ; akhir", "'it''s;'", SourcePiece::String},
        {"\tDB 'it''s;', \"x;y\" ; akhir", "\"x;y\"", SourcePiece::String},
        {"\tDB 'it''s;', \"x;y\" ; akhir", "; akhir", SourcePiece::Comment},
        {"\tDB 'terbuka", "'terbuka", SourcePiece::String},
        {"\tSJMP MAIN", "MAIN", std::nullopt},
        {"\tSJMP $", "$", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " / " + c.piece);
        const std::optional<QTextCharFormat> format = formatOf(QString::fromUtf8(c.line), QString::fromUtf8(c.piece));
        // ASSERT returns from the test body, so a coloured-versus-plain mismatch ends the
        // remaining cases here; the trace names the line and the piece.
        ASSERT_EQ(format.has_value(), c.expected.has_value());
        if (c.expected) {
            // Formats are compared whole against the one the highlighter hands out for that kind
            // of piece, so any differing attribute fails.
            EXPECT_EQ(*format, vesk::Mcs51Highlighter::format(*c.expected));
        }
    }
}

namespace {

// A block the highlighter has not reached yet has an empty format list.
bool coloured(const QPlainTextEdit& editor, int line)
{
    return !editor.document()->findBlockByNumber(line).layout()->formats().isEmpty();
}

} // namespace

// Shown in an editor, a change of many lines is coloured as its lines are painted;
// a change of one line at once, in view or not.
TEST(Mcs51Highlighter, ALargeChangeIsColouredAsItComesIntoView)
{
    QPlainTextEdit editor;
    // Without wrapping, each of the 2000 lines is one visual line, so the 200-pixel-high view
    // holds only the first few blocks.
    editor.setLineWrapMode(QPlainTextEdit::NoWrap);
    editor.resize(400, 200);
    vesk::Mcs51Highlighter highlighter(editor.document(), &editor);
    QStringList lines;
    for (int line = 0; line < 2000; ++line)
        lines << QStringLiteral("L%1:\tMOV A,#%1").arg(line);
    editor.setPlainText(lines.join(QLatin1Char('\n')));
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    // A synchronous paint of the visible lines, so any colouring done while painting has happened
    // before the checks.
    editor.viewport()->repaint();
    EXPECT_TRUE(coloured(editor, 0));
    EXPECT_FALSE(coloured(editor, 1999)) << "out of view: left until shown";

    // Scrolling to the end and painting again brings the last line into view.
    editor.verticalScrollBar()->setValue(editor.verticalScrollBar()->maximum());
    editor.viewport()->repaint();
    EXPECT_TRUE(coloured(editor, 1999));

    QTextCursor(editor.document()->findBlockByNumber(1000)).insertText(QStringLiteral("; "));
    const auto formats = editor.document()->findBlockByNumber(1000).layout()->formats();
    ASSERT_FALSE(formats.isEmpty());
    EXPECT_EQ(formats.first().format, vesk::Mcs51Highlighter::format(SourcePiece::Comment));
}
