// Reserved words of the assembly language: registers, expression operators,
// directives and mnemonics. Identifiers are looked up in upper case.
#pragma once

#include <cstdint>
#include <string_view>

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

// `upper` must already be in upper case.
KeywordInfo lookupKeyword(std::string_view upper);

inline bool isRegisterKw(Kw kw) { return kw >= Kw::A && kw <= Kw::R7; }
inline bool isOperatorKw(Kw kw) { return kw >= Kw::Mod && kw <= Kw::Ge; }

} // namespace vesk::asem
