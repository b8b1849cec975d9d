/*
 * Turns a fixed table of mnemonic and form rows into the lookup data. On first use, index() builds
 * one Index that gives each run of consecutive rows with the same mnemonic one entry, so the
 * entry's position is the mnemonic's number in mnemonicNames. It also fills in each form's byte
 * size and packed operand kinds. The rows of one mnemonic must therefore stay adjacent, since a
 * mnemonic split across the table would get two entries.
 */
#include "instruction_table.h"

#include <algorithm>
#include <vector>

namespace vesk::asem {
namespace {

using P = Pattern;

// A table line: one mnemonic and one of its forms. A Jump form's opcode field holds GenericJmp or
// GenericCall rather than a machine opcode.
struct Row {
    std::string_view mnemonic;
    InstructionForm form;
};

// Written from the MCS-51 instruction set reference. Register and page forms
// list their base opcode; the encoder adds the register number or page bits.
constexpr Row kRows[] = {
    {"ACALL", {{P::Addr11}, 0x11}},
    {"ADD", {{P::A, P::Imm8}, 0x24}}, {"ADD", {{P::A, P::Direct}, 0x25}},
    {"ADD", {{P::A, P::AtRi}, 0x26}}, {"ADD", {{P::A, P::Rn}, 0x28}},
    {"ADDC", {{P::A, P::Imm8}, 0x34}}, {"ADDC", {{P::A, P::Direct}, 0x35}},
    {"ADDC", {{P::A, P::AtRi}, 0x36}}, {"ADDC", {{P::A, P::Rn}, 0x38}},
    {"AJMP", {{P::Addr11}, 0x01}},
    {"ANL", {{P::Direct, P::A}, 0x52}}, {"ANL", {{P::Direct, P::Imm8}, 0x53}},
    {"ANL", {{P::A, P::Imm8}, 0x54}}, {"ANL", {{P::A, P::Direct}, 0x55}},
    {"ANL", {{P::A, P::AtRi}, 0x56}}, {"ANL", {{P::A, P::Rn}, 0x58}},
    {"ANL", {{P::C, P::Bit}, 0x82}}, {"ANL", {{P::C, P::NotBit}, 0xB0}},
    {"CJNE", {{P::A, P::Imm8, P::Rel}, 0xB4}}, {"CJNE", {{P::A, P::Direct, P::Rel}, 0xB5}},
    {"CJNE", {{P::AtRi, P::Imm8, P::Rel}, 0xB6}}, {"CJNE", {{P::Rn, P::Imm8, P::Rel}, 0xB8}},
    {"CLR", {{P::Bit}, 0xC2}}, {"CLR", {{P::C}, 0xC3}}, {"CLR", {{P::A}, 0xE4}},
    {"CPL", {{P::Bit}, 0xB2}}, {"CPL", {{P::C}, 0xB3}}, {"CPL", {{P::A}, 0xF4}},
    {"DA", {{P::A}, 0xD4}},
    {"DEC", {{P::A}, 0x14}}, {"DEC", {{P::Direct}, 0x15}}, {"DEC", {{P::AtRi}, 0x16}},
    {"DEC", {{P::Rn}, 0x18}},
    {"DIV", {{P::AB}, 0x84}},
    {"DJNZ", {{P::Direct, P::Rel}, 0xD5}}, {"DJNZ", {{P::Rn, P::Rel}, 0xD8}},
    {"INC", {{P::A}, 0x04}}, {"INC", {{P::Direct}, 0x05}}, {"INC", {{P::AtRi}, 0x06}},
    {"INC", {{P::Rn}, 0x08}}, {"INC", {{P::Dptr}, 0xA3}},
    {"JB", {{P::Bit, P::Rel}, 0x20}},
    {"JBC", {{P::Bit, P::Rel}, 0x10}},
    {"JC", {{P::Rel}, 0x40}},
    {"JMP", {{P::AtADptr}, 0x73}}, {"JMP", {{P::Jump}, GenericJmp}},
    {"CALL", {{P::Jump}, GenericCall}},
    {"JNB", {{P::Bit, P::Rel}, 0x30}},
    {"JNC", {{P::Rel}, 0x50}},
    {"JNZ", {{P::Rel}, 0x70}},
    {"JZ", {{P::Rel}, 0x60}},
    {"LCALL", {{P::Addr16}, 0x12}},
    {"LJMP", {{P::Addr16}, 0x02}},
    {"MOV", {{P::A, P::Imm8}, 0x74}}, {"MOV", {{P::Direct, P::Imm8}, 0x75}},
    {"MOV", {{P::AtRi, P::Imm8}, 0x76}}, {"MOV", {{P::Rn, P::Imm8}, 0x78}},
    {"MOV", {{P::Direct, P::Direct}, 0x85}}, {"MOV", {{P::Direct, P::AtRi}, 0x86}},
    {"MOV", {{P::Direct, P::Rn}, 0x88}}, {"MOV", {{P::Dptr, P::Imm16}, 0x90}},
    {"MOV", {{P::Bit, P::C}, 0x92}}, {"MOV", {{P::C, P::Bit}, 0xA2}},
    {"MOV", {{P::AtRi, P::Direct}, 0xA6}}, {"MOV", {{P::Rn, P::Direct}, 0xA8}},
    {"MOV", {{P::A, P::Direct}, 0xE5}}, {"MOV", {{P::A, P::AtRi}, 0xE6}},
    {"MOV", {{P::A, P::Rn}, 0xE8}}, {"MOV", {{P::Direct, P::A}, 0xF5}},
    {"MOV", {{P::AtRi, P::A}, 0xF6}}, {"MOV", {{P::Rn, P::A}, 0xF8}},
    {"MOVC", {{P::A, P::AtAPc}, 0x83}}, {"MOVC", {{P::A, P::AtADptr}, 0x93}},
    {"MOVX", {{P::A, P::AtDptr}, 0xE0}}, {"MOVX", {{P::A, P::AtRi}, 0xE2}},
    {"MOVX", {{P::AtDptr, P::A}, 0xF0}}, {"MOVX", {{P::AtRi, P::A}, 0xF2}},
    {"MUL", {{P::AB}, 0xA4}},
    {"NOP", {{}, 0x00}},
    {"ORL", {{P::Direct, P::A}, 0x42}}, {"ORL", {{P::Direct, P::Imm8}, 0x43}},
    {"ORL", {{P::A, P::Imm8}, 0x44}}, {"ORL", {{P::A, P::Direct}, 0x45}},
    {"ORL", {{P::A, P::AtRi}, 0x46}}, {"ORL", {{P::A, P::Rn}, 0x48}},
    {"ORL", {{P::C, P::Bit}, 0x72}}, {"ORL", {{P::C, P::NotBit}, 0xA0}},
    {"POP", {{P::Direct}, 0xD0}},
    {"PUSH", {{P::Direct}, 0xC0}},
    {"RET", {{}, 0x22}},
    {"RETI", {{}, 0x32}},
    {"RL", {{P::A}, 0x23}},
    {"RLC", {{P::A}, 0x33}},
    {"RR", {{P::A}, 0x03}},
    {"RRC", {{P::A}, 0x13}},
    {"SETB", {{P::Bit}, 0xD2}}, {"SETB", {{P::C}, 0xD3}},
    {"SJMP", {{P::Rel}, 0x80}},
    {"SUBB", {{P::A, P::Imm8}, 0x94}}, {"SUBB", {{P::A, P::Direct}, 0x95}},
    {"SUBB", {{P::A, P::AtRi}, 0x96}}, {"SUBB", {{P::A, P::Rn}, 0x98}},
    {"SWAP", {{P::A}, 0xC4}},
    {"XCH", {{P::A, P::Direct}, 0xC5}}, {"XCH", {{P::A, P::AtRi}, 0xC6}},
    {"XCH", {{P::A, P::Rn}, 0xC8}},
    {"XCHD", {{P::A, P::AtRi}, 0xD6}},
    {"XRL", {{P::Direct, P::A}, 0x62}}, {"XRL", {{P::Direct, P::Imm8}, 0x63}},
    {"XRL", {{P::A, P::Imm8}, 0x64}}, {"XRL", {{P::A, P::Direct}, 0x65}},
    {"XRL", {{P::A, P::AtRi}, 0x66}}, {"XRL", {{P::A, P::Rn}, 0x68}},
};

// Several patterns map to Expr: Direct, Bit, Rel, Addr11, Addr16 and Jump. Operands that differ
// only in meaning, such as a direct address and a bit address, therefore give the same packed
// kinds. Imm8 and Imm16 likewise share Imm.
OperandKind kindOf(Pattern pattern)
{
    switch (pattern) {
    case P::A: return OperandKind::A;
    case P::C: return OperandKind::C;
    case P::AB: return OperandKind::AB;
    case P::Dptr: return OperandKind::Dptr;
    case P::AtDptr: return OperandKind::AtDptr;
    case P::AtADptr: return OperandKind::AtADptr;
    case P::AtAPc: return OperandKind::AtAPc;
    case P::Rn: return OperandKind::Reg;
    case P::AtRi: return OperandKind::AtReg;
    case P::Imm8: case P::Imm16: return OperandKind::Imm;
    case P::NotBit: return OperandKind::NotBit;
    default: return OperandKind::Expr; // Direct, Bit, Rel, Addr11, Addr16, Jump
    }
}

// One opcode byte plus each operand's bytes: MOV direct,#imm is 1 + 1 + 1 = 3 and LJMP is 1 + 2 =
// 3. A Jump form comes out as 1, since patternBytes gives Jump 0.
int formSize(const InstructionForm& form)
{
    int size = 1;
    for (Pattern p : form.operands) size += patternBytes(p);
    return size;
}

// names and mnemonics are parallel: index i of each belongs to the same mnemonic.
struct Index {
    std::vector<std::string_view> names;
    std::vector<MnemonicForms> mnemonics;

    Index()
    {
        for (const Row& row : kRows) {
            // A new entry starts whenever a row's mnemonic differs from the previous row's.
            if (names.empty() || names.back() != row.mnemonic) {
                names.push_back(row.mnemonic);
                mnemonics.emplace_back();
            }
            InstructionForm form = row.form;
            form.size = std::uint8_t(formSize(form));
            int count = 0;
            // Operands fill from position 0, and the first None ends them, so NOP keeps FFFH and
            // count 0. For ADD A,Rn: A (0) goes in bits 0-3, Reg (7) in bits 4-7, and bits 8-11
            // stay F, giving F70H.
            for (; count < 3 && form.operands[count] != P::None; ++count)
                form.operandKinds = withOperandKind(form.operandKinds, count, kindOf(form.operands[count]));
            MnemonicForms& mnemonic = mnemonics.back();
            mnemonic.forms.push_back(form);
            // minOperands starts at 3 and maxOperands at 0, so the first form sets both; for CJNE
            // both end at 3.
            mnemonic.minOperands = std::min(mnemonic.minOperands, count);
            mnemonic.maxOperands = std::max(mnemonic.maxOperands, count);
        }
    }
};

const Index& index()
{
    // The function-local static is built once, on the first call, and C++ makes that
    // initialization thread-safe.
    static const Index instance;
    return instance;
}

} // namespace

// The views point into the static index and stay valid for the rest of the run.
std::span<const std::string_view> mnemonicNames()
{
    return index().names;
}

const MnemonicForms& mnemonicForms(std::uint8_t mnemonic)
{
    // at() throws std::out_of_range for a number past the last mnemonic.
    return index().mnemonics.at(mnemonic);
}

int patternBytes(Pattern pattern)
{
    // Accumulator, register, indirect and other fixed patterns are coded in the opcode and add no
    // bytes.
    switch (pattern) {
    case P::Imm8: case P::Direct: case P::Bit: case P::NotBit: case P::Rel: case P::Addr11:
        return 1;
    case P::Imm16: case P::Addr16:
        return 2;
    default:
        return 0;
    }
}

} // namespace vesk::asem
