// Expression evaluation over a line's tokens. Values are 16-bit; each carries
// the kind of address it stands for, so misuse can be reported.
#pragma once

#include "lexer.h"
#include "symbol_table.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace vesk::asem {

struct Value {
    std::uint32_t v = 0;             // always 0..0FFFFH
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
Value evaluate(std::span<const Token> tokens, std::size_t& pos, SymbolResolver& resolver);

// Whether a value fits an 8-bit field: 0..255, or -256..-1 in 16 bits.
inline bool fitsByte(std::uint32_t v)
{
    return v <= 0xFF || v >= 0xFF00;
}

// Bit address of bit `bit` of the byte at `byteAddress` (20H..2FH or a
// bit-addressable SFR). Throws AsmError.
std::uint32_t bitAddress(std::uint32_t byteAddress, std::uint32_t bit);

} // namespace vesk::asem
