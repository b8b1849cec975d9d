// Splits one source line into tokens. A ';' outside quotes starts a comment.
#pragma once

#include "keywords.h"
#include "messages.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::asem {

enum class TokenKind : std::uint8_t {
    End, Ident, Number, String, Dollar,
    Comma, Colon, Hash, At, Slash, Dot, Plus, Minus, Star, LParen, RParen,
    Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual,
    Amp, Pipe, Caret, Tilde, ShiftLeft, ShiftRight, // the C-style operators
    Bad, // a character the language does not use
};

struct Token {
    TokenKind kind = TokenKind::End;
    Kw kw = Kw::None;
    std::uint8_t mnemonic = 0;
    bool malformed = false;       // Number: malformed or wider than 32 bits
    Message problem = Message::IllegalConstant; // what is wrong with a malformed Number or a Bad token
    std::uint32_t value = 0;      // Number: its value
    std::string_view text;        // as written (String: between the quotes)
    std::string_view upper;       // Ident: upper-case spelling
    char quote = 0;               // String: the quote character used
};

// `text` from its first character that is not blank.
std::string_view withoutLeadingBlanks(std::string_view text);

// Decodes a quoted string's text: a doubled quote stands for one.
std::string unquote(const Token& token);

class Lexer {
public:
    // Tokens of `line` into `out` (cleared first), always ending with End.
    // Views in the tokens stay valid until the next call.
    void tokenize(std::string_view line, std::vector<Token>& out);

private:
    std::string upperArena_;
};

} // namespace vesk::asem
