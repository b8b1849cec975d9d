// A program using every opcode, assembled by asem and by Debian's as31: the
// two code images must be the same byte for byte.
#include "asem_test_support.h"
#include "opcode_cases.h"

#include <gtest/gtest.h>

namespace vesk::asem::test {
namespace {

// The instructions one after another from 0100H; relative jumps aim at a
// label on their own line, so every target is in reach.
std::string programBody()
{
    std::string body;
    int label = 0;
    for (const OpcodeCase& c : opcodeCases()) {
        std::string text = c.instruction;
        const auto at = text.find(kRelativeTarget);
        if (at != std::string::npos) {
            const std::string name = "L" + std::to_string(++label);
            text.replace(at, std::string(kRelativeTarget).size(), name);
            body += name + ":\n";
        }
        body += "        " + text + "\n";
    }
    return body;
}

TEST(CrossCheck, EveryOpcodeAssemblesAsAs31Does)
{
    ScratchDir dir;
    if (!installed({"as31"})) GTEST_SKIP() << "as31 is not installed";
    const std::string body = programBody();
    // as31 writes its own directive syntax; the instructions are the same text.
    dir.write("theirs.asm", "        .org 0x100\n" + body);
    dir.write("ours.asm", "        ORG 100H\n" + body + "        END\n");

    const ProgramRun theirs = runIn(dir.path(), "as31", {"theirs.asm"});
    ASSERT_EQ(theirs.exitCode, 0) << theirs.output;
    const ProgramRun ours = runAsem(dir.path(), {"ours.asm"});
    ASSERT_EQ(ours.exitCode, 0) << ours.output << dir.read("ours.lst");

    const auto expected = readIntelHex(dir.read("theirs.hex"));
    const auto actual = readIntelHex(dir.read("ours.hex"));
    std::size_t size = 0;
    for (const OpcodeCase& c : opcodeCases()) size += c.bytes.size();
    EXPECT_EQ(expected.size(), size);
    EXPECT_EQ(actual, expected);
}

} // namespace
} // namespace vesk::asem::test
