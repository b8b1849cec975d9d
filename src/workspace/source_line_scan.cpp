/*
 * Splits one line of MCS-51 assembly into pieces and reports each one's start, length and kind
 * through the callback. scanSourceLine reads the line from left to right. It takes an optional $
 * control word first, then comments, quoted strings, @ registers, numbers and names. namePiece
 * sorts names with the assembler's keyword and predefined-name tables, and isNumber checks numbers
 * against their radix suffix.
 */
#include "source_line_scan.h"

#include "keywords.h"
#include "symbol_table.h"

#include <array>
#include <string_view>

namespace vesk {

namespace {

// The longest keyword or predefined name (WDTRST, RCAP2L, ELSEIF) has six characters.
constexpr int LongestWord = 6;

bool isNameStart(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        || c == QLatin1Char('_') || c == QLatin1Char('?');
}

bool isNamePart(QChar c)
{
    return isNameStart(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

int digitValue(QChar c)
{
    const char16_t u = c.toUpper().unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    // 99 is above every radix used, so a character that is no digit fails digitsBelow for any
    // radix.
    return 99;
}

bool digitsBelow(QStringView digits, int radix)
{
    if (digits.isEmpty())
        return false;
    for (QChar c : digits) {
        if (digitValue(c) >= radix)
            return false;
    }
    return true;
}

// A number the assembler reads: digits with an optional radix suffix, or 0x and hex digits.
bool isNumber(QStringView word)
{
    // For 0x1F the word is longer than two characters, so 1F is checked against radix 16 and
    // passes.
    if (word.size() > 2 && word[0] == QLatin1Char('0') && (word[1] == QLatin1Char('x') || word[1] == QLatin1Char('X')))
        return digitsBelow(word.mid(2), 16);
    // The suffix decides the radix: 0FFH checks 0FF in base 16 and 12B checks 12 in base 2, which
    // fails on the 2. A word like 123 with no known suffix is checked whole in base 10.
    switch (word.back().toUpper().unicode()) {
    case u'H': return digitsBelow(word.chopped(1), 16);
    case u'B': return digitsBelow(word.chopped(1), 2);
    case u'O':
    case u'Q': return digitsBelow(word.chopped(1), 8);
    case u'D': return digitsBelow(word.chopped(1), 10);
    default: return digitsBelow(word, 10);
    }
}

// The colour of a name, looked up in the assembler's own tables.
std::optional<SourcePiece> namePiece(QStringView word)
{
    // Longer words match no keyword or predefined name, and the buffer below holds only six
    // characters.
    if (word.size() > LongestWord)
        return std::nullopt;
    std::array<char, LongestWord> upper{};
    std::uint64_t packed = 0;
    for (int i = 0; i < word.size(); ++i) {
        upper[i] = char(word[i].toUpper().unicode());
        // Each uppercase character is folded into the key that lookupKeyword takes, so the case of
        // the source does not matter.
        packed = asem::packedName(packed, upper[i]);
    }
    const std::string_view name(upper.data(), std::size_t(word.size()));
    const asem::Kw keyword = asem::lookupKeyword(packed).kw;
    if (keyword == asem::Kw::Mnemonic)
        return SourcePiece::Mnemonic;
    if (asem::isRegisterKw(keyword))
        return SourcePiece::Register;
    if (keyword != asem::Kw::None)
        return SourcePiece::Directive;
    // A name that is no keyword is looked up among the predefined names of the MCS-52 model.
    if (asem::findPredefined(name, asem::ChipModel::Mcs52))
        return SourcePiece::Sfr;
    return std::nullopt;
}

} // namespace

void scanSourceLine(QStringView line, const std::function<void(int, int, SourcePiece)>& piece)
{
    const int size = int(line.size());
    int at = 0;
    while (at < size && isBlank(line[at]))
        ++at;
    // A control line: "$" and a word at the start of the statement.
    if (at + 1 < size && line[at] == QLatin1Char('$') && isNameStart(line[at + 1])) {
        int end = at + 1;
        while (end < size && isNamePart(line[end]))
            ++end;
        piece(at, end - at, SourcePiece::Control);
        at = end;
    }
    // Only the first name on a line can be a label, even if a later name is followed by a colon.
    bool firstName = true;
    while (at < size) {
        const QChar c = line[at];
        if (c == QLatin1Char(';')) {
            piece(at, size - at, SourcePiece::Comment);
            return;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled quote stands for itself; an open string runs to the line's end.
            int end = at + 1;
            while (end < size) {
                if (line[end] == c) {
                    // In 'it''s' the doubled quote is stepped over, and the string ends at the
                    // last quote.
                    if (end + 1 < size && line[end + 1] == c) {
                        end += 2;
                        continue;
                    }
                    ++end;
                    break;
                }
                ++end;
            }
            piece(at, end - at, SourcePiece::String);
            at = end;
            continue;
        }
        if (c == QLatin1Char('@') && at + 1 < size && isNameStart(line[at + 1])) {
            int end = at + 1;
            while (end < size && isNamePart(line[end]))
                ++end;
            // @R0 is coloured whole as a register; an @ followed by any other name gets no colour,
            // but its characters are still skipped.
            if (namePiece(line.mid(at + 1, end - at - 1)) == SourcePiece::Register)
                piece(at, end - at, SourcePiece::Register);
            at = end;
            continue;
        }
        if (isNamePart(c)) {
            int end = at + 1;
            while (end < size && isNamePart(line[end]))
                ++end;
            const QStringView word = line.mid(at, end - at);
            // A word that starts with a digit is either a number or gets no colour, so 12G stays
            // plain.
            if (c.isDigit()) {
                if (isNumber(word))
                    piece(at, end - at, SourcePiece::Number);
            } else {
                int next = end;
                while (next < size && isBlank(line[next]))
                    ++next;
                // In "LOOP : DJNZ R7,LOOP" the first LOOP is followed by a colon after blanks, so
                // it is a label. The later LOOP is looked up like any other name.
                if (firstName && next < size && line[next] == QLatin1Char(':'))
                    piece(at, end - at, SourcePiece::Label);
                else if (const std::optional<SourcePiece> kind = namePiece(word))
                    piece(at, end - at, *kind);
            }
            firstName = false;
            at = end;
            continue;
        }
        // Characters that start no piece, such as commas, operators and blanks, are skipped one at
        // a time.
        ++at;
    }
}

} // namespace vesk
