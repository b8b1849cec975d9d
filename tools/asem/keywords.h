// Reserved words of the assembly language: registers, expression operators,
// directives and mnemonics. Identifiers are looked up in upper case.
#pragma once

#include <cstdint>
#include <cstddef>

namespace vesk::asem {

enum class Kw : std::uint8_t {
    None, // an ordinary identifier
    // registers
    A, C, AB, Dptr, Pc, R0, R1, R2, R3, R4, R5, R6, R7,
    // expression operators written as words
    Mod, Shl, Shr, Not, And, Or, Xor, High, Low, Eq, Ne, Lt, Le, Gt, Ge,
    // directives
    Org, Equ, Set, Db, Dw, Ds, Bit, Data, Idata, Xdata, Code, Using, End,
    Cseg, Dseg, Bseg, Iseg, Xseg, At, Dbit,
    // conditional assembly
    If, Elseif, Else, Endif,
    // macros and repeated blocks
    Macro, Endm, Local, Exitm, Rept, Irp, Irpc, Nul,
    // an instruction mnemonic; the token carries which one
    Mnemonic,
};

struct KeywordInfo {
    Kw kw = Kw::None;
    std::uint8_t mnemonic = 0; // valid when kw == Kw::Mnemonic
};

// Every keyword has at most this many characters, so an upper-case name
// packs into one integer, a byte per character with the first one highest;
// the lexer packs names as it reads them.
constexpr std::size_t kMaxKeywordLength = 6;

constexpr std::uint64_t packedName(std::uint64_t packed, char upper)
{
    return (packed << 8) | static_cast<unsigned char>(upper);
}

// The keyword a packed upper-case name of 1..kMaxKeywordLength characters is.
KeywordInfo lookupKeyword(std::uint64_t packedUpper);

inline bool isRegisterKw(Kw kw) { return kw >= Kw::A && kw <= Kw::R7; }
inline bool isOperatorKw(Kw kw) { return kw >= Kw::Mod && kw <= Kw::Ge; }

} // namespace vesk::asem
