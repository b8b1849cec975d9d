// Each condition gets its message, spelled exactly as the station's
// translation table expects, in the listing and on stderr.
#include "asem_test_support.h"
#include "listing_scan.h"

#include <gtest/gtest.h>

namespace vesk::asem::test {
namespace {

struct MessageCase {
    const char* source;
    int line;
    const char* message;
};

const MessageCase kCases[] = {
    {" NOP\n", 1, "no END statement found"},
    {" FOO A\n END\n", 1, "illegal statement syntax"},
    {" MOV A,,1\n END\n", 1, "operand expected"},
    {" MOV R1,R2\n END\n", 1, "illegal operand"},
    {" INC @R2\n END\n", 1, "illegal operand"},
    {"X: NOP\nX: NOP\n END\n", 2, "symbol already defined"},
    {"K EQU 1\nK EQU 2\n END\n", 2, "symbol already defined"},
    {" MOV A,UNKNOWN\n END\n", 1, "symbol not defined"},
    {" MOV A,#V\nV SET 1\n END\n", 1, "symbol not defined"},
    {" END\n NOP\n", 2, "commands after END statement"},
    {" MOV A,#12G\n END\n", 1, "illegal constant"},
    {" MOV A,#102B\n END\n", 1, "illegal constant"},
    {" SJMP 200H\n END\n", 1, "address out of range"},
    {" ORG 7FDH\n AJMP 900H\n END\n", 2, "address out of range"},
    {" ORG 0FFFFH\n MOV A,#1\n END\n", 2, "address out of range"},
    {" MOV A,#300\n END\n", 1, "expression out of range"},
    {" MOV 100H,A\n END\n", 1, "expression out of range"},
    {" MOV DPTR,#12345H\n END\n", 1, "constant out of range"},
    {" NOP A\n END\n", 1, "too many operands"},
    {" MOV A,#*3\n END\n", 1, "unary operator expected"},
    {" MOV A,#\n END\n", 1, "operand expected"},
    {" MOV A\n END\n", 1, "operand expected"},
    {" MOV A,#1 2\n END\n", 1, "binary operator expected"},
    {"F BIT 20H.1\n MOV A,F\n END\n", 2, "segment type mismatch"},
    {"L: NOP\n MOV A,L\n END\n", 2, "segment type mismatch"},
    {" NOP\n ENDIF\n END\n", 2, "illegal statement syntax"},
    {" IF 1\n NOP\n END\n", 3, "IF without ENDIF"},
};

TEST(Messages, EachConditionHasItsExactMessage)
{
    for (const MessageCase& c : kCases) {
        const Assembled out = assembleText(c.source);
        const std::string where = std::to_string(c.line);
        EXPECT_EQ(scanErrors(splitLines(out.listing)),
                  (std::vector<std::string>{where + " :  " + c.message + " "}))
            << c.source << out.listing;
        EXPECT_EQ(out.diagnostics, (std::vector<std::string>{where + ": " + c.message})) << c.source;
    }
}

TEST(Messages, EveryErrorOfAFileIsReportedInOneRun)
{
    const Assembled out = assembleText(" MOV A,#300\n MOV R1,R2\n NOP A\n MOV A,NONE\n");
    EXPECT_EQ(out.diagnostics, (std::vector<std::string>{"1: expression out of range", "2: illegal operand",
                                                         "3: too many operands", "4: symbol not defined",
                                                         "4: no END statement found"}));
}

TEST(Messages, StderrNamesFileAndLine)
{
    ScratchDir dir;
    dir.write("prog.asm", " NOP\n MOV A,#300\n END\n");
    const ProgramRun run = runIn(dir.path(), asemProgram() + " prog.asm");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "prog.asm:2: error: expression out of range\n");
}

} // namespace
} // namespace vesk::asem::test
