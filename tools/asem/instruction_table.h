// The MCS-51 instruction set as data: for each mnemonic the operand forms it
// takes and the opcode of each form.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vesk::asem {

// What an operand position of an instruction form accepts.
enum class Pattern : std::uint8_t {
    None,
    A, C, AB, Dptr, AtDptr, AtADptr, AtAPc,
    Rn,     // R0..R7, added to the opcode
    AtRi,   // @R0 / @R1, added to the opcode
    Imm8, Imm16,
    Direct, Bit, NotBit,
    Rel,    // 8-bit displacement from the next instruction
    Addr11, // target in the same 2K page, bits 8-10 go into the opcode
    Addr16,
    Jump,   // generic JMP/CALL target: the shortest form that reaches
};

// What an operand is by its syntax alone. Each pattern takes exactly one
// kind, so a form matches its operands when their kinds are its kinds.
enum class OperandKind : std::uint8_t { A, C, AB, Dptr, AtDptr, AtADptr, AtAPc, Reg, AtReg, Imm, NotBit, Expr };

// The kinds of up to three operands packed four bits each, so a form is
// matched with one comparison; a position without an operand holds 0xF.
constexpr std::uint16_t kNoOperandKinds = 0xFFF;

constexpr std::uint16_t withOperandKind(std::uint16_t kinds, int position, OperandKind kind)
{
    const int shift = 4 * position;
    return std::uint16_t((kinds & ~(0xFu << shift)) | (unsigned(kind) << shift));
}

struct InstructionForm {
    std::array<Pattern, 3> operands;
    std::uint8_t opcode;
    // filled in when the table is indexed
    std::uint8_t size = 0;                        // bytes of the instruction
    std::uint16_t operandKinds = kNoOperandKinds; // packed as withOperandKind does
};

// The forms of one mnemonic, and the fewest and most operands they take.
struct MnemonicForms {
    std::vector<InstructionForm> forms;
    int minOperands = 3;
    int maxOperands = 0;
};

enum : std::uint8_t { GenericJmp = 0, GenericCall = 1 }; // opcode field of Pattern::Jump forms

// Mnemonic names in index order (the lexer hands out these indices).
std::span<const std::string_view> mnemonicNames();
const MnemonicForms& mnemonicForms(std::uint8_t mnemonic);

// Bytes an operand of this pattern adds to the instruction.
int patternBytes(Pattern pattern);

} // namespace vesk::asem
