// Expression evaluation over a line's tokens. Values are 32-bit two's
// complement; the field a value goes into checks its range. Each value
// carries the kind of address it stands for, so misuse can be reported.
#pragma once

#include "lexer.h"
#include "symbol_table.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace vesk::asem {

struct Value {
    std::int32_t v = 0;
    SymType type = SymType::Number;
    bool known = true;               // false while a forward reference is unresolved
};

class SymbolResolver {
public:
    virtual ~SymbolResolver() = default;
    virtual Value symbolValue(const Token& ident) = 0;
    virtual Value locationCounter() = 0;
};

// Evaluates the expression starting at tokens[pos] and leaves pos on the
// first token after it. Throws AsmError.
//
// Precedence, highest first. The word operators keep the Intel order, the
// C-style ones sit where Keil A51 has them relative to + - and the relations:
//   unary + - NOT ~ HIGH LOW NUL;  '.' (bit of a byte);  * / MOD SHL SHR;
//   binary + -;  << >>;  & | ^;  relations (EQ NE LT LE GT GE = <> == != < <= > >=);
//   AND;  OR XOR.
// Relations give 0 or -1 (all bits set). / and MOD are signed; SHR and >>
// shift in zeros.
Value evaluate(std::span<const Token> tokens, std::size_t& pos, SymbolResolver& resolver);

// Field ranges: a byte takes -128..255, a word -32768..65535.
inline bool fitsByte(std::int32_t v) { return v >= -128 && v <= 0xFF; }
inline bool fitsWord(std::int32_t v) { return v >= -32768 && v <= 0xFFFF; }
inline bool isAddress(std::int32_t v) { return v >= 0 && v <= 0xFFFF; }
inline bool isByteAddress(std::int32_t v) { return v >= 0 && v <= 0xFF; }

// Bit address of bit `bit` of the byte at `byteAddress` (20H..2FH or a
// bit-addressable SFR). Throws AsmError.
std::int32_t bitAddress(std::int32_t byteAddress, std::int32_t bit);

} // namespace vesk::asem
