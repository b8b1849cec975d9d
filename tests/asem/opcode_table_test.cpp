// Each of the 255 opcodes assembles to the bytes the reference gives.
#include "asem_test_support.h"
#include "opcode_cases.h"

#include <gtest/gtest.h>

#include <set>

namespace vesk::asem::test {
namespace {

TEST(OpcodeTable, CoversEveryOpcodeOnce)
{
    // A set drops repeats, so 255 cases with fewer distinct first bytes would mean some opcode
    // appears twice.
    std::set<std::uint8_t> opcodes;
    for (const OpcodeCase& c : opcodeCases()) opcodes.insert(c.bytes.front());
    EXPECT_EQ(opcodeCases().size(), 255u);
    EXPECT_EQ(opcodes.size(), 255u);
    EXPECT_EQ(opcodes.count(0xA5), 0u); // the one undefined opcode
}

TEST(OpcodeTable, EachInstructionAssemblesToItsBytes)
{
    for (const OpcodeCase& c : opcodeCases()) {
        const Assembled out = assembleText(std::string("        ORG 0100H\n        ") + c.instruction + "\n        END\n");
        EXPECT_EQ(out.errors, 0u) << c.instruction << "\n" << out.listing;
        // Reading four bytes, one past the longest 3-byte instruction, together with the size
        // check below, catches any byte emitted beyond the expected ones.
        EXPECT_EQ(bytesAt(out.code, 0x100, 4), c.bytes) << c.instruction;
        EXPECT_EQ(out.code.size(), c.bytes.size()) << c.instruction;
    }
}

TEST(OpcodeTable, MnemonicsAndRegistersIgnoreCase)
{
    const Assembled out = assembleText("  org 100h\n  mov a,@r1\n  cjne r3,#0a5h,$\n  Jmp @A+Dptr\n  end\n");
    EXPECT_EQ(out.errors, 0u) << out.listing;
    // In CJNE, $ is the instruction's own address; the offset counts from the next instruction, so
    // FDH (-3) steps back over its three bytes.
    EXPECT_EQ(bytesAt(out.code, 0x100, 6), (std::vector<std::uint8_t>{0xE7, 0xBB, 0xA5, 0xFD, 0x73}));
}

} // namespace
} // namespace vesk::asem::test
