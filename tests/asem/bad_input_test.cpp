// Input that is not a sane source: each case ends with a clear error (or a
// clean result), the listing written, and no crash or hang.
#include "asem_test_support.h"
#include "assembly/listing_scan.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vesk::asem::test {
namespace {

// One malformed source with the exit code and error lines asem must produce for it.
struct BadInputCase {
    const char* what;
    std::string source;            // main.asm
    std::vector<std::pair<std::string, std::string>> others; // further files
    int exitCode;
    // Error lines as scanListing extracts them from the listing; an empty list with exit code 1
    // accepts any error.
    std::vector<std::string> errors; // as the station reads them
};

std::string repeated(const std::string& piece, std::size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

std::string binaryBytes()
{
    std::string bytes;
    // 131 is odd, so each run of 256 consecutive i yields every byte value once, and the 4096
    // bytes hold each value 16 times, NUL and line ends included.
    for (int i = 0; i < 4096; ++i) bytes.push_back(char((i * 131 + 7) % 256));
    return bytes;
}

std::vector<BadInputCase> cases()
{
    // The length argument of 21 keeps the embedded NUL, where a plain char pointer would end the
    // string; 2 << 20 is 2,097,152 NUL bytes.
    return {
        {"binary file", binaryBytes(), {}, 1, {}},
        {"Latin-1 comment and string", "; tund\xE9 \xFF\xFE\n DB '\xE9'\n END\n", {}, 0, {}},
        {"NUL inside a line", std::string(" NOP\n MOV A,\0#1\n END\n", 21), {}, 1, {"2 :  illegal statement syntax "}},
        {"100,000-character DB line", " DB " + repeated("1,", 49999) + "1\n END\n", {}, 0, {}},
        {"100,000-character comment", " NOP ;" + std::string(100000, 'x') + "\n END\n", {}, 0, {}},
        {"100,000-character name", " MOV A," + std::string(100000, 'Q') + "\n END\n", {}, 1, {"1 :  symbol not defined "}},
        {"2 MB line without a line end", " NOP\n" + std::string(2 << 20, '\0'), {}, 1,
         {"2 :  line too long ", "2 :  no END statement found "}},
        {"deeply nested parentheses", " MOV A,#" + std::string(50000, '(') + "1" + std::string(50000, ')') + "\n END\n",
         {}, 1, {"1 :  expression nested too deeply "}},
        {"unterminated string", " DB 'abc\n END\n", {}, 1, {"1 :  string not terminated "}},
        {"include cycle", "$INCLUDE(a.inc)\n END\n", {{"a.inc", " NOP\n$INCLUDE(b.inc)\n"}, {"b.inc", "$INCLUDE(a.inc)\n"}},
         1, {"1 :  include file includes itself "}},
        {"source includes itself", " NOP\n$INCLUDE(main.asm)\n END\n", {}, 1, {"2 :  include file includes itself "}},
        {"missing include", "$INCLUDE(nothere.inc)\n END\n", {}, 1, {"1 :  include file not found "}},
        {"code past 0FFFFH", " ORG 0FFFEH\n MOV DPTR,#1\n NOP\n END\n", {}, 1, {"2 :  address out of range "}},
        {"DS past 0FFFFH", " ORG 0FFF0H\n DS 20H\n END\n", {}, 1, {"2 :  address out of range "}},
        {"overlapping ORG regions", " NOP\n NOP\n ORG 1\n NOP\n END\n", {}, 1, {"4 :  code overlaps earlier code "}},
        {"division by zero", " MOV A,#5/0\n MOV A,#5 MOD (1-1)\n END\n", {}, 1,
         {"1 :  division by zero ", "2 :  division by zero "}},
        {"redefined symbols", "A1: NOP\nA1: NOP\nB1 EQU 1\nB1 SET 2\n END\n", {}, 1,
         {"2 :  symbol already defined ", "4 :  symbol already defined "}},
        {"no END", " NOP\n NOP\n", {}, 1, {"2 :  no END statement found "}},
        {"empty file", "", {}, 1, {" :  no END statement found "}},
        {"CR LF line ends", " NOP\r\n MOV A,#300\r\n END\r\n", {}, 1, {"2 :  expression out of range "}},
    };
}

TEST(BadInput, EachCaseEndsCleanly)
{
    for (const BadInputCase& c : cases()) {
        // A fresh folder for each case keeps one case's files out of the next.
        ScratchDir dir;
        dir.write("main.asm", c.source);
        for (const auto& [name, text] : c.others) dir.write(name, text);
        const ProgramRun run = runAsem(dir.path(), {"main.asm"});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what;
        const std::string listing = dir.read("main.lst");
        // An ASSERT stops the whole test, all remaining cases included, when the listing is
        // missing or empty.
        ASSERT_FALSE(splitLines(listing).empty()) << c.what;
        // A failing case with no listed errors only needs some error in the listing; every other
        // case must match its list exactly, so a clean case must show none.
        if (c.errors.empty() && c.exitCode == 1) {
            EXPECT_FALSE(scanListing(listing).empty()) << c.what;
        } else {
            EXPECT_EQ(scanListing(listing), c.errors) << c.what;
        }
        // The HEX file must exist exactly when asem exits with 0.
        EXPECT_EQ(std::filesystem::exists(dir.path() / "main.hex"), c.exitCode == 0) << c.what;
    }
}

TEST(BadInput, AMillionLineSourceAssembles)
{
    ScratchDir dir;
    {
        std::ofstream out(dir.path() / "big.asm");
        out << "V SET 0\n";
        // Every 20 lines hold one labelled NOP, one EQU and one SET, and the rest are comments, so
        // 1,000,000 lines give 50,000 NOPs.
        for (int i = 0; i < 1000000; ++i) {
            switch (i % 20) {
            case 0: out << "L" << i << ": NOP\n"; break;
            case 1: out << "C" << i << " EQU " << i % 256 << "\n"; break;
            case 2: out << "V SET V+1\n"; break;
            default: out << "; line " << i << "\n"; break;
            }
        }
        out << " END\n";
    }
    const ProgramRun run = runAsem(dir.path(), {"big.asm"});
    // The output is cut to 500 characters to keep a failure message short.
    EXPECT_EQ(run.exitCode, 0) << run.output.substr(0, 500);
    // Each NOP is one code byte, hence 50,000 bytes in the HEX file.
    EXPECT_EQ(readIntelHex(dir.read("big.hex")).size(), 50000u);
    const std::string listing = dir.read("big.lst");
    // The generated lines plus the opening SET line and END make 1,000,002.
    EXPECT_NE(listing.find("1000002 lines assembled, 0 errors found"), std::string::npos);
}

} // namespace
} // namespace vesk::asem::test
