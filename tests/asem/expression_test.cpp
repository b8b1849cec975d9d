// Expressions in 32 bits: equates hold any value, each field checks its own
// range where the value is used, and the C-style operators sit at Keil A51's
// precedence beside the Intel word operators.
#include "asem_test_support.h"

#include <gtest/gtest.h>

namespace vesk::asem::test {
namespace {

// Worked values: 11059200/100000 is 110 (6EH); 65536-12000000/12/1000 is 64536 (FC18H), so TH0
// gets FCH and TL0 gets 18H; 11059200/384/9600 is 3, giving FDH; -6/4 is -1 and -7 MOD 4 is -3, so
// division truncates toward zero; -5000 is FFFFEC78H, so HIGH gives ECH; 1 << 32 gives 0. For
// precedence, 1 << 2 + 1 is 1 << 3 = 8 but 1 SHL 2 + 1 is 4 + 1 = 5, and 6 & 3 == 2 is (6 & 3) ==
// 2, true, where C's order would give 6 & 0.
const CodeCase kValues[] = {
    // 32-bit equates in timer and baud formulas
    {"crystal in Hz", "XTAL EQU 11059200\n MOV A,#XTAL/100000", {0x74, 0x6E}},
    {"timer reload below 65536", "XTAL EQU 12000000\nRELOAD EQU 65536-(XTAL/12/1000)\n"
                                  " MOV TH0,#HIGH RELOAD\n MOV TL0,#LOW RELOAD",
     {0x75, 0x8C, 0xFC, 0x75, 0x8A, 0x18}},
    {"baud rate", "XTAL EQU 11059200\nBAUD EQU 9600\n MOV TH1,#256-(XTAL/384)/BAUD", {0x75, 0x8D, 0xFD}},
    {"reload word", "RELOAD EQU 65536-(11059200/12/100)\n MOV DPTR,#RELOAD", {0x90, 0xDC, 0x00}},
    {"largest 32-bit number", "BIG EQU 0FFFFFFFFH\n MOV A,#LOW BIG\n MOV A,#BIG", {0x74, 0xFF, 0x74, 0xFF}},
    {"products past 16 bits", " MOV A,#(300*300)/1000", {0x74, 0x5A}},
    // byte fields take -128..255
    {"byte field edges", " DB -128,255,0\n MOV A,#-128\n MOV R0,#255", {0x80, 0xFF, 0x00, 0x74, 0x80, 0x78, 0xFF}},
    // word fields take -32768..65535
    {"word field edges", " DW -32768,65535\n MOV DPTR,#-1", {0x80, 0x00, 0xFF, 0xFF, 0x90, 0xFF, 0xFF}},
    {"signed division", " MOV A,#-6/4\n MOV A,#-7 MOD 4", {0x74, 0xFF, 0x74, 0xFD}},
    {"HIGH and LOW of a negative value", " MOV A,#HIGH(-5000)\n MOV A,#LOW(-5000)", {0x74, 0xEC, 0x74, 0x78}},
    // C-style operators
    {"& | ^ ~", " MOV A,#0F0H & 3CH\n MOV A,#0F0H | 0FH\n MOV A,#0FFH ^ 0AAH\n MOV A,#LOW ~1",
     {0x74, 0x30, 0x74, 0xFF, 0x74, 0x55, 0x74, 0xFE}},
    {"<< >>", " MOV A,#1 << 7\n MOV A,#80H >> 3\n MOV A,#1 << 32", {0x74, 0x80, 0x74, 0x10, 0x74, 0x00}},
    {"== != and the sign relations", " MOV A,#(3 == 3) & 1\n MOV A,#(3 != 3) & 1\n MOV A,#(2 < 3) & 1\n"
                                      " MOV A,#(-1 < 0) & 1",
     {0x74, 0x01, 0x74, 0x00, 0x74, 0x01, 0x74, 0x01}},
    // precedence: + binds tighter than <<, << tighter than & | ^, those
    // tighter than relations; the word operators keep their Intel order
    {"<< below +", " MOV A,#1 << 2 + 1", {0x74, 0x08}},
    {"& | ^ one level, left to right", " MOV A,#1 | 2 & 3\n MOV A,#6 ^ 3 | 8", {0x74, 0x03, 0x74, 0x0D}},
    {"& above ==", " MOV A,#(6 & 3 == 2) & 1", {0x74, 0x01}},
    {"SHL with * and above +", " MOV A,#1 SHL 2 + 1", {0x74, 0x05}},
    {"AND below relations", " MOV A,#1 AND 2 EQ 2", {0x74, 0x01}},
    {"OR below AND", " MOV A,#1 OR 2 AND 0", {0x74, 0x01}},
    // NUL: true when nothing follows it
    {"NUL of nothing and of something", " IF NUL\n DB 1\n ENDIF\n IF NUL 5\n DB 2\n ENDIF", {0x01}},
};

TEST(Expression, ValuesAndOperators)
{
    for (const CodeCase& c : kValues) expectCode(c);
}

TEST(Expression, DollarIsTheStatementStartInDataLists)
{
    // $ keeps the address where the statement starts for every item in the list: DW $,$,$ at 10H
    // gives 0010H three times, not 10H, 12H and 14H, and LOW $+1 at 20H gives 21H.
    EXPECT_EQ(bytesAt(assembleText(" ORG 10H\n DW $,$,$\n END\n").code, 0x10, 6),
              (std::vector<std::uint8_t>{0x00, 0x10, 0x00, 0x10, 0x00, 0x10}));
    EXPECT_EQ(bytesAt(assembleText(" ORG 20H\n DB LOW $,LOW $+1\n END\n").code, 0x20, 2),
              (std::vector<std::uint8_t>{0x20, 0x21}));
}

// A source that must fail, and the single message expected for it.
struct RangeCase {
    const char* source; // END is appended
    const char* message;
};

// The message tells the kind of field. Byte immediates and DB (-128..255) and direct, bit and DATA
// addresses outside 0..FFH give "expression out of range". Word and 32-bit values give "constant
// out of range", and code addresses give "address out of range". 4294967296 and 100000000H are
// both one past the 32-bit maximum.
const RangeCase kRangeErrors[] = {
    {" DB -129", "expression out of range"},
    {" DB 256", "expression out of range"},
    {" MOV R0,#-256", "expression out of range"},
    {" MOV A,#-129", "expression out of range"},
    {" MOV A,#300", "expression out of range"},
    {" DW -32769", "constant out of range"},
    {" DW 65536", "constant out of range"},
    {" MOV DPTR,#10000H", "constant out of range"},
    {" MOV A,#4294967296", "constant out of range"},
    {"X EQU 100000000H", "constant out of range"},
    {" ORG 10000H", "address out of range"},
    {" ORG -1", "address out of range"},
    {" LJMP 10000H", "address out of range"},
    {" JMP -2", "address out of range"},
    {" MOV 100H,A", "expression out of range"},
    {" MOV -1,A", "expression out of range"},
    {" SETB 100H", "expression out of range"},
    {"V DATA 100H", "expression out of range"},
};

TEST(Expression, EachFieldChecksItsRange)
{
    for (const RangeCase& c : kRangeErrors) {
        const Assembled out = assembleText(std::string(c.source) + "\n END\n");
        EXPECT_EQ(out.diagnostics, (std::vector<std::string>{std::string("1: ") + c.message})) << c.source;
    }
}

// as31 and sdas8051 also evaluate in 32 bits; sdas8051 has the high and
// low byte operators the formulas need.
TEST(Expression, TimerAndBaudFormulasMatchSdas8051)
{
    ScratchDir dir;
    if (!installed({"sdas8051", "sdld"})) GTEST_SKIP() << "sdcc is not installed";
    // Worked values: 11059200/384/19200 is 1, so TH1 gets FFH; RELOAD is 65536-18432 = 47104
    // (B800H); (11059200/1000000)*3+1 is 34; 65536-11059200/32/19200 is 65536-18 = FFEEH.
    const std::string ours = "XTAL EQU 11059200\nBAUD EQU 19200\nTICK EQU 50\n"
                             "RELOAD EQU 65536-(XTAL/12/TICK)\n"
                             " MOV TH1,#256-(XTAL/384)/BAUD\n MOV TH0,#HIGH(RELOAD)\n MOV TL0,#LOW(RELOAD)\n"
                             " MOV DPTR,#RELOAD\n MOV A,#(XTAL/1000000) * 3 + 1\n MOV RCAP2H,#HIGH(65536-XTAL/32/BAUD)\n"
                             " MOV RCAP2L,#LOW(65536-XTAL/32/BAUD)\n END\n";
    // The same program in sdas8051 syntax: = for equates, > and < for the high and low byte, and
    // RCAP2H and RCAP2L written as their addresses CBH and CAH.
    const std::string theirs = "XTAL = 11059200\nBAUD = 19200\nTICK = 50\nRELOAD = 65536-(XTAL/12/TICK)\n"
                               " .area CSEG (ABS,CODE)\n .org 0\n"
                               " mov th1,#256-(XTAL/384)/BAUD\n mov th0,#>RELOAD\n mov tl0,#<RELOAD\n"
                               " mov dptr,#RELOAD\n mov a,#(XTAL/1000000) * 3 + 1\n mov 0xCB,#>(65536-XTAL/32/BAUD)\n"
                               " mov 0xCA,#<(65536-XTAL/32/BAUD)\n";
    const auto expected = assembleWithSdas8051(dir, "peer", theirs);
    const Assembled out = assembleText(ours);
    EXPECT_EQ(out.errors, 0u) << out.listing;
    // Without this check, an empty result from both sides would pass the comparison below.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(out.code, expected);
}

} // namespace
} // namespace vesk::asem::test
