/*
 * Turns one source line into tokens in a single left-to-right scan, with a 256-entry class table
 * for blanks and identifier characters. Identifiers are upper-cased into the Lexer's arena while
 * their packed key is built, so keyword lookup needs no second pass. Numbers are read with their
 * radix prefix or suffix, and strings keep their raw text and quote character. The remaining
 * characters map to punctuation and operator kinds, some of them two characters long. Token views
 * point into the line and the arena, and the list always ends with an End token.
 */
#include "lexer.h"

#include <array>
#include <cstring>

namespace vesk::asem {
namespace {

// Character classes, one table look-up a character on the lexer's hot path.
enum : std::uint8_t { kBlank = 1, kIdentStart = 2, kIdentChar = 4 };

// Blanks are space, tab, CR, FF and VT. Letters, '_' and '?' start and continue identifiers, while
// digits only continue them.
constexpr std::array<std::uint8_t, 256> kClasses = [] {
    std::array<std::uint8_t, 256> classes{};
    for (unsigned char c : {' ', '\t', '\r', '\f', '\v'}) classes[c] = kBlank;
    for (int c = 0; c < 256; ++c) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '?';
        if (letter) classes[c] = kIdentStart | kIdentChar;
        if (c >= '0' && c <= '9') classes[c] = kIdentChar;
    }
    return classes;
}();

bool is(char c, std::uint8_t classes)
{
    return kClasses[static_cast<unsigned char>(c)] & classes;
}

int digitValue(unsigned char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    // 99 exceeds every radix, so the digit check in readNumber rejects any other character.
    return 99;
}

char toUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

// Reads a number such as 0FFH, 1010B, 17Q, 17O, 99D, 99 or 0x1F.
void readNumber(std::string_view text, Token& token)
{
    unsigned radix = 10;
    std::string_view digits = text;
    const char last = toUpper(text.back());
    // The 0x prefix is tested before the suffixes, so 0x1B is hexadecimal 1B rather than binary.
    // By contrast, 1010B drops its B and reads 1010 in base 2, giving 10.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        radix = 16;
        digits = text.substr(2);
    } else if (last == 'H') {
        radix = 16;
        digits.remove_suffix(1);
    } else if (last == 'B') {
        radix = 2;
        digits.remove_suffix(1);
    } else if (last == 'O' || last == 'Q') {
        radix = 8;
        digits.remove_suffix(1);
    } else if (last == 'D') {
        digits.remove_suffix(1);
    }
    std::uint64_t value = 0;
    bool tooBig = false;
    for (unsigned char c : digits) {
        const int d = digitValue(c);
        if (d >= int(radix)) {
            token.malformed = true;
            token.problem = Message::IllegalConstant;
            return;
        }
        value = value * radix + unsigned(d);
        // The value is capped at 32 bits so it cannot overflow 64 bits on a long digit run. The
        // scan still goes on, so a bad later digit still reports IllegalConstant.
        if (value > 0xFFFFFFFFu) {
            tooBig = true;
            value = 0xFFFFFFFFu;
        }
    }
    if (digits.empty()) {
        token.malformed = true;
        token.problem = Message::IllegalConstant;
    } else if (tooBig) {
        token.malformed = true;
        token.problem = Message::ConstantOutOfRange;
    }
    token.value = std::uint32_t(value);
}

} // namespace

std::string_view withoutLeadingBlanks(std::string_view text)
{
    // Sources indent with runs of spaces: those go eight at a time.
    constexpr char kEightSpaces[] = "        ";
    std::size_t i = 0;
    while (i + 8 <= text.size() && std::memcmp(text.data() + i, kEightSpaces, 8) == 0) i += 8;
    while (i < text.size() && is(text[i], kBlank)) ++i;
    return text.substr(i);
}

std::string unquote(const Token& token)
{
    std::string out;
    out.reserve(token.text.size());
    for (std::size_t i = 0; i < token.text.size(); ++i) {
        out.push_back(token.text[i]);
        // For example, 'It''s' has the text It''s, which decodes to It's.
        if (token.text[i] == token.quote) ++i; // skip the second of a doubled quote
    }
    return out;
}

void Lexer::tokenize(std::string_view line, std::vector<Token>& out)
{
    out.clear();
    // The arena only grows and always holds at least the line's length, enough for every
    // upper-cased identifier on the line. It is therefore never reallocated mid-line, and earlier
    // views into it stay valid.
    if (upperArena_.size() < line.size()) upperArena_.resize(line.size());
    std::size_t arenaUsed = 0;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (is(line[i], kBlank)) {
            ++i;
            continue;
        }
        // A ';' inside quotes never reaches this point, because the string branch consumes it.
        if (c == ';') break;
        Token& token = out.emplace_back();
        const std::size_t start = i;
        if (is(line[i], kIdentStart)) {
            // Upper case and the packed keyword name in the same sweep.
            char* upper = upperArena_.data() + arenaUsed;
            std::uint64_t packed = 0;
            do {
                const char u = toUpper(line[i]);
                upper[i - start] = u;
                packed = packedName(packed, u);
                ++i;
            } while (i < n && is(line[i], kIdentChar));
            const std::size_t length = i - start;
            token.kind = TokenKind::Ident;
            token.text = line.substr(start, length);
            token.upper = std::string_view(upper, length);
            arenaUsed += length;
            // Longer names cannot be keywords, so they keep Kw::None without a lookup.
            if (length <= kMaxKeywordLength) {
                const KeywordInfo info = lookupKeyword(packed);
                token.kw = info.kw;
                token.mnemonic = info.mnemonic;
            }
        } else if (c >= '0' && c <= '9') {
            while (i < n && is(line[i], kIdentChar)) ++i;
            // The scan took in letters as well, so 0FFH or 12X is one token, and readNumber
            // decides whether it is valid.
            token.kind = TokenKind::Number;
            token.text = line.substr(start, i - start);
            readNumber(token.text, token);
        } else if (c == '\'' || c == '"') {
            ++i;
            bool closed = false;
            while (i < n) {
                if (line[i] == char(c)) {
                    // A doubled quote is kept in the text and stepped over; unquote later turns it
                    // into one quote.
                    if (i + 1 < n && line[i + 1] == char(c)) {
                        i += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                ++i;
            }
            // Without a closing quote the token is Bad, and its text runs to the end of the line.
            token.kind = closed ? TokenKind::String : TokenKind::Bad;
            token.quote = char(c);
            token.text = line.substr(start + 1, i - start - 1);
            if (closed) ++i;
            else token.problem = Message::UnterminatedString;
        } else {
            ++i;
            // At the end of the line next is '\0', so the two-character checks below fail.
            const char next = i < n ? line[i] : '\0';
            switch (c) {
            case ',': token.kind = TokenKind::Comma; break;
            case ':': token.kind = TokenKind::Colon; break;
            case '#': token.kind = TokenKind::Hash; break;
            case '@': token.kind = TokenKind::At; break;
            case '/': token.kind = TokenKind::Slash; break;
            case '.': token.kind = TokenKind::Dot; break;
            case '+': token.kind = TokenKind::Plus; break;
            case '-': token.kind = TokenKind::Minus; break;
            case '*': token.kind = TokenKind::Star; break;
            case '(': token.kind = TokenKind::LParen; break;
            case ')': token.kind = TokenKind::RParen; break;
            case '$': token.kind = TokenKind::Dollar; break;
            case '=':
                token.kind = TokenKind::Equal;
                // '==' is read as the same Equal token as '='.
                if (next == '=') ++i;
                break;
            case '!':
                if (next == '=') { token.kind = TokenKind::NotEqual; ++i; }
                else { token.kind = TokenKind::Bad; token.problem = Message::IllegalSyntax; }
                break;
            // '<' may begin '<=', '<>' (a second spelling of NotEqual) or '<<'.
            case '<':
                if (next == '=') { token.kind = TokenKind::LessEqual; ++i; }
                else if (next == '>') { token.kind = TokenKind::NotEqual; ++i; }
                else if (next == '<') { token.kind = TokenKind::ShiftLeft; ++i; }
                else token.kind = TokenKind::Less;
                break;
            case '>':
                if (next == '=') { token.kind = TokenKind::GreaterEqual; ++i; }
                else if (next == '>') { token.kind = TokenKind::ShiftRight; ++i; }
                else token.kind = TokenKind::Greater;
                break;
            case '&': token.kind = TokenKind::Amp; break;
            case '|': token.kind = TokenKind::Pipe; break;
            case '^': token.kind = TokenKind::Caret; break;
            case '~': token.kind = TokenKind::Tilde; break;
            default: token.kind = TokenKind::Bad; token.problem = Message::IllegalSyntax; break;
            }
            token.text = line.substr(start, i - start);
        }
    }
    // A default Token has kind End, which closes the list.
    out.emplace_back();
}

} // namespace vesk::asem
