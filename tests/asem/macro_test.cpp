// Macros and repeated blocks as Keil A51 has them. The expected bytes are
// worked out by hand from A51's rules: parameters are replaced as text,
// LOCAL names are new in every expansion, EXITM ends the innermost
// expansion (and a repeated block's further rounds).
#include "asem_test_support.h"
#include "assembly/listing_scan.h"

#include <gtest/gtest.h>

namespace vesk::asem::test {
namespace {

const CodeCase kForms[] = {
    {"parameters", "LOADI MACRO REG,VAL\n MOV REG,#VAL\n ENDM\n LOADI R3,12H\n LOADI A,'x'",
     {0x7B, 0x12, 0x74, 0x78}},
    {"call before and after other code", "PAUSE MACRO\n NOP\n NOP\n ENDM\n MOV A,#1\n PAUSE\n INC A\n PAUSE\n RET",
     {0x74, 0x01, 0x00, 0x00, 0x04, 0x00, 0x00, 0x22}},
    {"label on the call line", "TWICE MACRO X\n INC X\n INC X\n ENDM\nHERE: TWICE R0\n SJMP HERE",
     {0x08, 0x08, 0x80, 0xFC}},
    {"missing arguments are empty", "OPT MACRO A1,A2\n DB A1 A2\n ENDM\n OPT 5\n OPT 5,+1", {0x05, 0x06}},
    {"LOCAL labels are new in each expansion",
     "WAIT MACRO N\n LOCAL AGAIN\n MOV R7,#N\nAGAIN: DJNZ R7,AGAIN\n ENDM\n WAIT 3\n WAIT 4",
     {0x7F, 0x03, 0xDF, 0xFE, 0x7F, 0x04, 0xDF, 0xFE}},
    {"& pastes text to a parameter", "SETPORT MACRO N,V\n MOV P&N,#V\n ENDM\n SETPORT 1,0FFH\n SETPORT 2,0",
     {0x75, 0x90, 0xFF, 0x75, 0xA0, 0x00}},
    {"& inside a string", "NAME MACRO X\n DB 'X=&X'\n ENDM\n NAME 7", {'X', '=', '7'}},
    {"<> keeps commas in one argument", "BYTES MACRO LIST\n DB LIST\n ENDM\n BYTES <1,2,3>", {0x01, 0x02, 0x03}},
    {"EXITM ends the expansion", "UPTO MACRO N\n DB 1\n IF N LT 2\n EXITM\n ENDIF\n DB 2\n ENDM\n UPTO 1\n UPTO 5",
     {0x01, 0x01, 0x02}},
    {"NUL tests a missing argument", "OPTB MACRO X\n IF NUL X\n DB 0\n ELSE\n DB X\n ENDIF\n ENDM\n OPTB\n OPTB 9",
     {0x00, 0x09}},
    {"REPT", " REPT 3\n NOP\n INC A\n ENDM\n RET", {0x00, 0x04, 0x00, 0x04, 0x00, 0x04, 0x22}},
    {"REPT 0", " REPT 0\n NOP\n ENDM\n RET", {0x22}},
    {"REPT with a counter", "N SET 0\n REPT 4\nN SET N+1\n DB N\n ENDM", {0x01, 0x02, 0x03, 0x04}},
    {"IRP", " IRP R,<R0,R2,R7>\n INC R\n ENDM", {0x08, 0x0A, 0x0F}},
    {"IRPC", " IRPC C,ABC\n DB '&C'\n ENDM", {'A', 'B', 'C'}},
    {"EXITM in REPT ends the later rounds", "N SET 0\n REPT 10\nN SET N+1\n IF N GT 2\n EXITM\n ENDIF\n DB N\n ENDM",
     {0x01, 0x02}},
    {"nested calls", "INNER MACRO V\n DB V\n ENDM\nOUTER MACRO V\n INNER V\n INNER V+1\n ENDM\n OUTER 4",
     {0x04, 0x05}},
    {"REPT inside a macro", "FILL MACRO N,V\n REPT N\n DB V\n ENDM\n ENDM\n FILL 3,0AAH", {0xAA, 0xAA, 0xAA}},
    {"a macro defining a macro", "MAKE MACRO NAME,V\nNAME MACRO\n DB V\n ENDM\n ENDM\n MAKE SEVEN,7\n SEVEN\n SEVEN",
     {0x07, 0x07}},
    {"a parameter name inside a longer word is left alone", "M MACRO X\n MOV A,#XX\n ENDM\nXX EQU 3\n M 9",
     {0x74, 0x03}},
    {";; comments are dropped, ; comments kept", "M MACRO\n NOP ;; gone\n NOP ; kept\n ENDM\n M", {0x00, 0x00}},
    {"forward label in an expansion", "GO MACRO\n LJMP FAR\n ENDM\n GO\nFAR: RET", {0x02, 0x00, 0x03, 0x22}},
};

TEST(Macro, EachFormExpandsToItsBytes)
{
    for (const CodeCase& c : kForms) expectCode(c);
}

TEST(Macro, ExpandedLinesAreMarkedAndErrorsLandOnTheCall)
{
    const Assembled out = assembleText("LOAD MACRO V\n MOV A,#V\n NOP\n ENDM\n NOP\n LOAD 300\n LOAD 3\n END\n");
    const auto lines = splitLines(out.listing);
    EXPECT_EQ(scanListing(out.listing), (std::vector<std::string>{"6 :  expression out of range "}));
    EXPECT_EQ(out.diagnostics, (std::vector<std::string>{"6: expression out of range"}));
    int expanded = 0;
    for (const std::string& line : lines) {
        if (line.find("MOV A,#3") == std::string::npos && line.find("NOP") == std::string::npos) continue;
        if (listingLineNumber(line)) continue;
        EXPECT_EQ(line.substr(0, 6), "     +") << line;
        ++expanded;
    }
    EXPECT_EQ(expanded, 4) << out.listing;
    // the MOV in error keeps its two bytes' room
    EXPECT_EQ(bytesAt(out.code, 3, 5), (std::vector<std::uint8_t>{0x00, 0x74, 0x03, 0x00}));
}

struct RunawayCase {
    const char* what;
    const char* source;
    const char* error; // as the station reads it: the line, then the message
};

const RunawayCase kRunaways[] = {
    {"recursion", "LOOP MACRO\n NOP\n LOOP\n ENDM\n LOOP\n END\n", "5 :  macro calls nested too deeply "},
    {"two-way recursion", "TWO MACRO\n TWO\n TWO\n ENDM\n TWO\n END\n", "5 :  macro calls nested too deeply "},
    {"REPT of millions", " REPT 50000000\n NOP\n ENDM\n END\n", "3 :  macro expansion too long "},
    {"empty REPT of millions", " REPT 2000000000\n ENDM\n END\n", "2 :  macro expansion too long "},
    {"nested REPTs", " REPT 100000\n REPT 100000\n DB 0\n ENDM\n ENDM\n END\n", "5 :  macro expansion too long "},
};

// Each runaway ends with one error under the line that started it (a
// repeated block runs at its ENDM). A pass expands at most a fixed number
// of lines, kept small here so the test stays quick.
TEST(Macro, RunawayExpansionStopsWithOneError)
{
    AssembleOptions options;
    options.maxExpandedLines = 20000;
    for (const RunawayCase& c : kRunaways) {
        const Assembled out = assembleText(c.source, options);
        EXPECT_EQ(out.diagnostics.size(), 1u) << c.what;
        EXPECT_EQ(scanListing(out.listing), (std::vector<std::string>{c.error})) << c.what;
    }
}

struct MacroErrorCase {
    const char* source; // END is appended
    std::vector<std::string> diagnostics;
};

const MacroErrorCase kMacroErrors[] = {
    // END inside the unfinished block belongs to it
    {"M MACRO\n NOP\n", {"4: MACRO without ENDM", "4: no END statement found"}},
    {" REPT 2\n NOP\n", {"4: MACRO without ENDM", "4: no END statement found"}},
    {" ENDM", {"1: illegal statement syntax"}},
    {" EXITM", {"1: illegal statement syntax"}},
    {"M MACRO X\n DB X\n ENDM\n M 1,2", {"4: too many operands"}},
    {"M MACRO\n ENDM\nM MACRO\n ENDM", {"3: symbol already defined"}},
    {" CALLME 1\nCALLME MACRO X\n DB X\n ENDM", {"1: illegal statement syntax"}},
};

TEST(Macro, MistakesInBlocks)
{
    for (const MacroErrorCase& c : kMacroErrors) {
        const Assembled out = assembleText(std::string(c.source) + "\n END\n");
        EXPECT_EQ(out.diagnostics, c.diagnostics) << c.source << "\n" << out.listing;
    }
}

} // namespace
} // namespace vesk::asem::test
