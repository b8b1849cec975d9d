// Each condition gets its message, spelled exactly as the station's
// translation table expects, in the listing and on stderr.
#include "asem_test_support.h"
#include "assembly/listing_scan.h"

#include <gtest/gtest.h>

namespace vesk::asem::test {
namespace {

// A source that raises exactly one error, the line both outputs must charge it to, and the fixed
// English message.
struct MessageCase {
    const char* source;
    int line;
    const char* message;
};

// Each source breaks one rule. SJMP 200H at address 0 needs an offset of 200H-2 = 1FEH, beyond the
// signed 8-bit reach. AJMP at 7FDH may only reach the 2K page of the following address 7FFH, and
// 900H lies in the next page. MOV DPTR,#12345H needs 17 bits and gets the constant message rather
// than the expression message given for #300.
const MessageCase kCases[] = {
    {" NOP\n", 1, "no END statement found"},
    {" FOO A\n END\n", 1, "illegal statement syntax"},
    {" MOV A,,1\n END\n", 1, "operand expected"},
    {" MOV R1,R2\n END\n", 1, "illegal operand"},
    {" INC @R2\n END\n", 1, "illegal operand"},
    {" MOV A,@A\n END\n", 1, "illegal operand"},
    {" MOV A,@A+\n END\n", 1, "illegal operand"},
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
    {" DBIT 1\n END\n", 1, "segment type mismatch"},
    {" BSEG AT 0F0H\n DBIT 20H\n END\n", 2, "address out of range"},
    {" NOP\n ENDIF\n END\n", 2, "illegal statement syntax"},
    {" IF 1\n NOP\n END\n", 3, "IF without ENDIF"},
};

TEST(Messages, EachConditionHasItsExactMessage)
{
    for (const MessageCase& c : kCases) {
        const Assembled out = assembleText(c.source);
        const std::string where = std::to_string(c.line);
        // The listing scan gives "N :  message " with two blanks after the colon and one at the
        // end, while the diagnostics read "N: message"; both must hold exactly this one entry.
        EXPECT_EQ(scanListing(out.listing),
                  (std::vector<std::string>{where + " :  " + c.message + " "}))
            << c.source << out.listing;
        EXPECT_EQ(out.diagnostics, (std::vector<std::string>{where + ": " + c.message})) << c.source;
    }
}

TEST(Messages, EveryErrorOfAFileIsReportedInOneRun)
{
    // The source has no END, so assembly carries on past each error and the missing END is charged
    // to the last line, 4.
    const Assembled out = assembleText(" MOV A,#300\n MOV R1,R2\n NOP A\n MOV A,NONE\n");
    EXPECT_EQ(out.diagnostics, (std::vector<std::string>{"1: expression out of range", "2: illegal operand",
                                                         "3: too many operands", "4: symbol not defined",
                                                         "4: no END statement found"}));
}

// A label on a line in error still gets the address the statement starts
// at, so its uses raise no further errors.
TEST(Messages, ALabelOnABadLineGivesOneError)
{
    // Each source puts LOOP on a faulty line; if the label were dropped, the SJMP LOOP would add a
    // "symbol not defined" error.
    struct Case {
        const char* source;
        const char* error;
    } cases[] = {
        {"LOOP: MOVX A,#1\n SJMP LOOP\n END\n", "1: illegal operand"},
        {"LOOP: FOO\n SJMP LOOP\n END\n", "1: illegal statement syntax"},
        {"LOOP: MOV A,#300\n SJMP LOOP\n END\n", "1: expression out of range"},
        {"LOOP: !\n SJMP LOOP\n END\n", "1: illegal statement syntax"},
        {"LOOP: IF 1\n ENDIF\n SJMP LOOP\n END\n", "1: illegal statement syntax"},
        {" SJMP LOOP\nLOOP: MOV R1,R2\n END\n", "2: illegal operand"},
    };
    // Only the faulty line may be reported, including in the last case where SJMP uses LOOP before
    // it is defined.
    for (const Case& c : cases) {
        const Assembled out = assembleText(c.source);
        EXPECT_EQ(out.diagnostics, (std::vector<std::string>{c.error})) << c.source;
    }
    // The faulty MOV emits no bytes, so HERE and the SJMP share 0001H, and the jump's offset FEH
    // (-2) leads back to its own start.
    const Assembled at = assembleText(" NOP\nHERE: MOV R1,R2\n SJMP HERE\n END\n");
    EXPECT_EQ(bytesAt(at.code, 1, 2), (std::vector<std::uint8_t>{0x80, 0xFE})); // HERE = 0001H, the SJMP's own address
}

TEST(Messages, StderrNamesFileAndLine)
{
    ScratchDir dir;
    dir.write("prog.asm", " NOP\n MOV A,#300\n END\n");
    const ProgramRun run = runAsem(dir.path(), {"prog.asm"});
    // An error in the source makes the exit status 1.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "prog.asm:2: error: expression out of range: 300\n"); // the operand at fault
}

// stderr names the symbol or operand at fault; the listing keeps the fixed
// message the station reads.
TEST(Messages, StderrNamesWhatIsAtFault)
{
    ScratchDir dir;
    dir.write("prog.asm", " MOV TMOD,#1\n MOV TH0,TMODE\n MOV R1,R2\n DB 12G\n FOO A\n$INCLUDE(nothere.inc)\n"
                          "X: NOP\nX: NOP\n END\n");
    const ProgramRun run = runAsem(dir.path(), {"prog.asm"});
    EXPECT_EQ(run.output, "prog.asm:2: error: symbol not defined: TMODE\n"
                          "prog.asm:3: error: illegal operand: R1,R2\n"
                          "prog.asm:4: error: illegal constant: 12G\n"
                          "prog.asm:5: error: illegal statement syntax: FOO\n"
                          "prog.asm:6: error: include file not found: nothere.inc\n"
                          "prog.asm:8: error: symbol already defined: X\n");
    // The first listing entry keeps the bare message, without the name TMODE that stderr adds.
    EXPECT_EQ(scanListing(dir.read("prog.lst"))[0], "2 :  symbol not defined ");
}

} // namespace
} // namespace vesk::asem::test
