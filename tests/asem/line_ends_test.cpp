// Sources from any editor: a UTF-8 byte order mark is skipped; LF, CR LF
// and lone CR line ends, also mixed, each end one line.
#include "asem_test_support.h"
#include "assembly/listing_scan.h"

#include <gtest/gtest.h>

namespace vesk::asem::test {
namespace {

struct LineEndCase {
    const char* what;
    std::string source;
};

// Each source has its error on line 3 and assembles 00 74 01 otherwise.
const LineEndCase kCases[] = {
    {"LF", " NOP\n MOV A,#1\n MOV A,#300\n END\n"},
    {"CR LF", " NOP\r\n MOV A,#1\r\n MOV A,#300\r\n END\r\n"},
    {"lone CR", " NOP\r MOV A,#1\r MOV A,#300\r END\r"},
    {"mixed", " NOP\r MOV A,#1\r\n MOV A,#300\n END"},
    {"byte order mark", "\xEF\xBB\xBF NOP\n MOV A,#1\n MOV A,#300\n END\n"},
    {"byte order mark and lone CR", "\xEF\xBB\xBF NOP\r MOV A,#1\r MOV A,#300\r END\r"},
    {"blank CR lines count", " NOP\r\r MOV A,#300\r\n END\n"},
};

TEST(LineEnds, EachLineEndCountsOnce)
{
    for (const LineEndCase& c : kCases) {
        const Assembled out = assembleText(c.source);
        EXPECT_EQ(out.diagnostics, (std::vector<std::string>{"3: expression out of range"})) << c.what;
        EXPECT_EQ(scanListing(out.listing), (std::vector<std::string>{"3 :  expression out of range "}))
            << c.what << "\n" << out.listing;
        EXPECT_EQ(bytesAt(out.code, 0, 1), (std::vector<std::uint8_t>{0x00})) << c.what;
    }
}

TEST(LineEnds, IncludedFilesToo)
{
    ScratchDir dir;
    dir.write("defs.inc", "\xEF\xBB\xBFLED BIT P1.0\rDELAY EQU 10\r");
    dir.write("main.asm", "$INCLUDE(defs.inc)\r SETB LED\r MOV R7,#DELAY\r END\r");
    const ProgramRun run = runAsem(dir.path(), {"main.asm"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(bytesAt(readIntelHex(dir.read("main.hex")), 0, 4), (std::vector<std::uint8_t>{0xD2, 0x90, 0x7F, 0x0A}));
}

} // namespace
} // namespace vesk::asem::test
