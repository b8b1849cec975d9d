#pragma once
#include <QStringView>

#include <functional>

namespace vesk {

// What a piece of an MCS-51 source line is, as the editor colours it.
enum class SourcePiece {
    Mnemonic,  // MOV, SJMP ...
    Directive, // ORG, EQU, DB, MACRO, NUL ... and the word operators (HIGH, MOD ...)
    Control,   // $MOD52, $INCLUDE ...
    Register,  // A, AB, C, DPTR, PC, R0-R7, @R0, @R1, @DPTR
    Sfr,       // SFR and bit names of the 8051, the 8052 and the AT89S51/52
    Number,    // in any radix the assembler reads: 0FFH, 1010B, 17O, 17Q, 99D, 0x1F
    String,    // '...' or "..."
    Comment,   // from ";" to the end of the line
    Label,     // a name followed by ":"
};

// Calls `piece` for every piece of `line` worth a colour, left to right; what
// is not reported (names, operators, blanks) keeps the plain look. One pass,
// no allocation: it runs for every line of large sources.
void scanSourceLine(QStringView line, const std::function<void(int start, int length, SourcePiece)>& piece);

} // namespace vesk
