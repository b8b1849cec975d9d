// The MCS-51 instruction set as data: for each mnemonic the operand forms it
// takes and the opcode of each form.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <string_view>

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

struct InstructionForm {
    std::array<Pattern, 3> operands;
    std::uint8_t opcode;
    std::uint8_t operandCount = 0; // filled in when the table is indexed
};

enum : std::uint8_t { GenericJmp = 0, GenericCall = 1 }; // opcode field of Pattern::Jump forms

// Mnemonic names in index order (the lexer hands out these indices).
std::span<const std::string_view> mnemonicNames();
std::span<const InstructionForm> instructionForms(std::uint8_t mnemonic);

// Bytes an operand of this pattern adds to the instruction.
int patternBytes(Pattern pattern);
int formOperandCount(const InstructionForm& form);
int formSize(const InstructionForm& form);
// Fewest and most operands the mnemonic's forms take.
std::pair<int, int> operandCountRange(std::uint8_t mnemonic);

} // namespace vesk::asem
