// The listing as the station reads it: numbered lines, error lines below the
// line they belong to, nothing else that looks like either.
#include "asem_test_support.h"
#include "assembly/listing_scan.h"

#include <gtest/gtest.h>

namespace vesk::asem::test {
namespace {

TEST(ListingShape, ErrorsFollowTheirOwnNumberedLines)
{
    const Assembled out = assembleText(
        " MOV R1,R2\n"          // 1
        "; delay loop\n"
        "\n"
        "START: MOV A,#1\n"
        " DB 1,2,3,4,5,6,7,8,9\n" // continuation lines
        " NOP\n"
        " MOV A,#300\n"          // 7
        " NOP\n"
        "\n"
        "LOOP: SJMP LOOP\n"
        " NOP\n"
        " LJMP NOWHERE\n"        // 12
        " END\n");
    const auto lines = splitLines(out.listing);
    // The expected entries keep the spaces around each message, hence the double space after the
    // colon.
    EXPECT_EQ(scanListing(out.listing), (std::vector<std::string>{"1 :  illegal operand ", "7 :  expression out of range ",
                                                           "12 :  symbol not defined "}));
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (isListingErrorLine(lines[i])) {
            // Every error line must come directly after a numbered line, never after a
            // continuation line.
            EXPECT_TRUE(listingLineNumber(lines[i - 1])) << lines[i - 1];
        }
    }
}

TEST(ListingShape, OneNumberedLinePerSourceLineAndNothingElseLooksLikeOne)
{
    ScratchDir dir;
    dir.write("defs.inc", "; names\nLIMIT EQU 10\nWAIT: DJNZ R7,WAIT\n RET\n");
    // The included file's lines get no numbers of their own, so the nine numbers are main.asm's
    // nine lines. The comment with colons and the @@@@@ banner inside a comment must not pass for
    // numbered or error lines.
    dir.write("main.asm",
              "$MOD52\n"
              "$INCLUDE(defs.inc)\n"
              "MAIN:  MOV R7,#LIMIT ; comment: with colons: here\n"
              "  ACALL WAIT\n"
              "; @@@@@ a banner in a comment @@@@@\n"
              "TABLE: DB 'a long string to need continuation lines', 0\n"
              "  DW 1,2,3,4,5\n"
              "  MOV A,#300\n"
              "  END\n");
    const ProgramRun run = runAsem(dir.path(), {"main.asm"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const std::string listing = dir.read("main.lst");
    const auto lines = splitLines(listing);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("asem"), std::string::npos) << "title line: " << lines[0];
    std::vector<int> numbers;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (const auto number = listingLineNumber(lines[i])) {
            numbers.push_back(std::stoi(std::string(*number)));
        } else if (isListingErrorLine(lines[i])) {
            // The only real error line must be exactly the marker, the message and the marker.
            EXPECT_EQ(lines[i], "@@@@@ expression out of range @@@@@");
        }
    }
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(scanListing(listing), (std::vector<std::string>{"8 :  expression out of range "}));
    // the summary closes the listing and names the error count
    EXPECT_NE(lines.back().find("1 error"), std::string::npos) << lines.back();
}

TEST(ListingShape, TitleControlNamesTheListing)
{
    const auto lines = splitLines(assembleText("$TITLE('Kedip LED (P1.0)')\n NOP\n END\n").listing);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("Kedip LED (P1.0)"), std::string::npos) << lines[0];
    // The fifth listing line must already be a numbered one.
    EXPECT_TRUE(listingLineNumber(lines[4])) << lines[4];
}

TEST(ListingShape, AnErrorInAnIncludedFileIsReportedAtTheIncludeLine)
{
    ScratchDir dir;
    dir.write("part.inc", "; helper\n MOV A,#NOSUCH\n RET\n");
    dir.write("main.asm", " NOP\n NOP\n$INCLUDE(part.inc)\n NOP\n END\n");
    const ProgramRun run = runAsem(dir.path(), {"main.asm"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(scanListing(dir.read("main.lst")), (std::vector<std::string>{"3 :  symbol not defined "}));
    EXPECT_NE(run.output.find("part.inc:2: error: symbol not defined"), std::string::npos) << run.output;
}

// The $INCLUDE line's own error is listed under it, before the included
// lines, and stderr names that line.
TEST(ListingShape, AnErrorAfterAnIncludeOnTheSameLineIsListedThere)
{
    ScratchDir dir;
    dir.write("inc.a51", "LIMIT EQU 10\n; last line\n");
    dir.write("main.asm", "$INCLUDE(inc.a51) !\n MOV A,#LIMIT\n END\n");
    const ProgramRun run = runAsem(dir.path(), {"main.asm"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(scanListing(dir.read("main.lst")), (std::vector<std::string>{"1 :  illegal statement syntax "}));
    EXPECT_NE(dir.read("main.lst").find("1 error found"), std::string::npos);
    EXPECT_EQ(run.output, "main.asm:1: error: illegal statement syntax: !\n");
}

TEST(ListingShape, ErrorsInUnlistedLinesStillGetTheirNumberedLine)
{
    ScratchDir dir;
    dir.write("quiet.inc", "$NOLIST\n NOP\n MOV A,#999\n$LIST\n");
    dir.write("main.asm", "$NOLIST\n NOP\n MOV R2,R3\n$LIST\n$INCLUDE(quiet.inc)\n END\n");
    runAsem(dir.path(), {"main.asm"});
    EXPECT_EQ(scanListing(dir.read("main.lst")),
              (std::vector<std::string>{"3 :  illegal operand ", "5 :  expression out of range "}));
}

TEST(ListingShape, LineNumbersFrom100000OnWidenTheFieldAndKeepTheirValue)
{
    std::string source;
    for (int line = 1; line <= 100000; ++line) source += "; comment\n";
    source += " MOV R1,R2\n END\n"; // line 100001
    const Assembled out = assembleText(source);
    EXPECT_EQ(scanListing(out.listing), (std::vector<std::string>{"100001 :  illegal operand "}));
    // A six-digit number fills the field up to the colon, so "100001:" starts its line just as
    // "99999:" does and keeps all its digits.
    EXPECT_NE(out.listing.find("\n99999:"), std::string::npos);
    EXPECT_NE(out.listing.find("\n100001:"), std::string::npos);
}

} // namespace
} // namespace vesk::asem::test
