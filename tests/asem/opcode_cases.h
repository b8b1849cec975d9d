// All 255 MCS-51 opcodes as the instruction set reference gives them, for an
// instruction assembled alone at 0100H. Operand stand-ins: direct 35H
// (second direct 47H), immediate 0A5H, 16-bit 1234H, bit 2CH, relative
// target 0F0H, absolute targets p45H in the first 2K page.
#pragma once

#include <cstdint>
#include <vector>

namespace vesk::asem::test {

struct OpcodeCase {
    const char* instruction;
    std::vector<std::uint8_t> bytes;
};

const std::vector<OpcodeCase>& opcodeCases();

inline constexpr const char* kRelativeTarget = "0F0H";

} // namespace vesk::asem::test
