// The ASM51 language beyond single instructions: jump selection, bit forms,
// register banks, numbers, operators, directives, symbols and controls.
#include "asem_test_support.h"

#include <gtest/gtest.h>

namespace vesk::asem::test {
namespace {

// address is where the comparison starts in the output image, which need not be the source's first
// byte.
struct LanguageCase {
    const char* what;
    const char* source; // END is appended
    std::uint32_t address;
    std::vector<std::uint8_t> bytes;
};

// Worked jumps: JMP L at 101H back to 100H is SJMP with offset 100H-103H = -3 (FDH); JMP T at 100H
// to 300H is AJMP 61H 00H, with bits 10..8 of 300H in opcode bits 7..5 beside 01H; the AJMP at
// 7FEH counts from 800H, so 900H is in its page. In the settling case JMP A2 must be LJMP, which
// moves A1 from 80H to 81H, and the SJMP at 0 needs offset 81H-02H = 7FH, still in reach. Bit
// 2FH.7 is (2FH-20H)*8+7 = 7FH; after USING 2, AR3 is 10H+3 = 13H.
const LanguageCase kCases[] = {
    // generic JMP / CALL take the shortest form that reaches
    {"JMP back in reach is SJMP", " ORG 100H\nL: NOP\n JMP L", 0x101, {0x80, 0xFD}},
    {"JMP forward in reach is SJMP", " JMP F\n NOP\nF: NOP", 0x0, {0x80, 0x01, 0x00, 0x00}},
    {"JMP forward in the 2K page is AJMP", " ORG 100H\n JMP T\n ORG 300H\nT: NOP", 0x100, {0x61, 0x00}},
    {"JMP to another 2K page is LJMP", " ORG 100H\n JMP 1000H", 0x100, {0x02, 0x10, 0x00}},
    {"CALL in the page is ACALL", " CALL SUB\n ORG 700H\nSUB: RET", 0x0, {0xF1, 0x00}},
    {"CALL to another page is LCALL", " CALL SUB\n ORG 800H\nSUB: RET", 0x0, {0x12, 0x08, 0x00}},
    {"JMP @A+DPTR stays itself", " JMP @A+DPTR", 0x0, {0x73}},
    {"AJMP counts from the next instruction's page", " ORG 7FEH\n AJMP 900H", 0x7FE, {0x21, 0x00}},
    {"forward JMPs settle when later ones grow",
     " JMP A1\n JMP A2\n DS 7CH\nA1: NOP\n ORG 900H\nA2: NOP", 0x0, {0x80, 0x7F, 0x02, 0x09, 0x00}},
    // bit forms
    {"ACC.7", " SETB ACC.7", 0x0, {0xD2, 0xE7}},
    {"P1.0", " CLR P1.0", 0x0, {0xC2, 0x90}},
    {"20H.3", " SETB 20H.3", 0x0, {0xD2, 0x03}},
    {"2FH.7", " MOV C,2FH.7", 0x0, {0xA2, 0x7F}},
    {"bit symbol", "LED BIT P1.5\n CPL LED", 0x0, {0xB2, 0x95}},
    {"predefined bits", " JNB TI,$\n SETB EA", 0x0, {0x30, 0x99, 0xFD, 0xD2, 0xAF}},
    {"/bit", " ANL C,/PSW.3", 0x0, {0xB0, 0xD3}},
    // register banks
    {"AR7 in bank 0", " PUSH AR7", 0x0, {0xC0, 0x07}},
    {"AR3 after USING 2", " USING 2\n PUSH AR3\n POP AR0", 0x0, {0xC0, 0x13, 0xD0, 0x10}},
    {"register name", "CNT EQU R5\n DJNZ CNT,$", 0x0, {0xDD, 0xFE}},
    // numbers and characters
    {"binary", " MOV A,#10101010B", 0x0, {0x74, 0xAA}},
    {"octal O and Q", " MOV A,#17O\n MOV A,#377Q", 0x0, {0x74, 0x0F, 0x74, 0xFF}},
    {"decimal D", " MOV A,#99D", 0x0, {0x74, 0x63}},
    {"hex", " MOV A,#0FFH\n MOV A,#0x1F", 0x0, {0x74, 0xFF, 0x74, 0x1F}},
    {"character", " MOV A,#'A'", 0x0, {0x74, 0x41}},
    {"two characters", " MOV DPTR,#'AB'", 0x0, {0x90, 0x41, 0x42}},
    {"doubled quote", " MOV A,#''''", 0x0, {0x74, 0x27}},
    {"negative immediate", " MOV A,#-1", 0x0, {0x74, 0xFF}},
    // operators
    {"HIGH LOW", " MOV A,#HIGH(1234H)\n MOV A,#LOW 1234H", 0x0, {0x74, 0x12, 0x74, 0x34}},
    {"precedence", " MOV A,#10-2*3", 0x0, {0x74, 0x04}},
    {"parentheses", " MOV A,#(10-2)*3", 0x0, {0x74, 0x18}},
    {"MOD SHL SHR", " MOV A,#17 MOD 5\n MOV A,#1 SHL 4\n MOV A,#0F0H SHR 4", 0x0,
     {0x74, 0x02, 0x74, 0x10, 0x74, 0x0F}},
    {"NOT AND OR XOR", " MOV A,#LOW(NOT 0)\n MOV A,#0CH AND 6\n MOV A,#0CH OR 3\n MOV A,#6 XOR 3", 0x0,
     {0x74, 0xFF, 0x74, 0x04, 0x74, 0x0F, 0x74, 0x05}},
    {"relations in words", " MOV A,#(5 GT 3) AND 1\n MOV A,#(5 LT 3) AND 1\n MOV A,#(4 EQ 4) AND 2", 0x0,
     {0x74, 0x01, 0x74, 0x00, 0x74, 0x02}},
    {"relations in signs", " MOV A,#(2<=2) AND 1\n MOV A,#(2<>2) AND 1\n MOV A,#(3>=4) AND 1\n MOV A,#(1=1) AND 1",
     0x0, {0x74, 0x01, 0x74, 0x00, 0x74, 0x00, 0x74, 0x01}},
    {"location counter", " ORG 200H\n MOV DPTR,#$+1", 0x200, {0x90, 0x02, 0x01}},
    // directives and symbols
    {"DB strings and values", " DB 'Hi',0,\"x\",-2", 0x0, {0x48, 0x69, 0x00, 0x78, 0xFE}},
    {"DW high byte first", " DW 1234H,5", 0x0, {0x12, 0x34, 0x00, 0x05}},
    {"DS reserves", " DS 3\n DB 7", 0x3, {0x07}},
    {"forward EQU", " MOV A,#K\nK EQU J+1\nJ EQU 5", 0x0, {0x74, 0x06}},
    {"forward label", " MOV DPTR,#TAB\nTAB: DB 9", 0x0, {0x90, 0x00, 0x03, 0x09}},
    {"label without colon before DB", "TAB DB 1,2\n MOV DPTR,#TAB", 0x2, {0x90, 0x00, 0x00}},
    {"SET may change", "V SET 1\n MOV A,#V\nV SET V+1\n MOV A,#V", 0x0, {0x74, 0x01, 0x74, 0x02}},
    {"symbols ignore case", "Count EQU 3\n MOV A,#COUNT\nloop: DJNZ R0,LOOP", 0x0, {0x74, 0x03, 0xD8, 0xFE}},
    {"DATA IDATA XDATA CODE", "V DATA 30H\nX XDATA 1234H\nE CODE 40H\n MOV V,#1\n MOV DPTR,#X\n LJMP E", 0x0,
     {0x75, 0x30, 0x01, 0x90, 0x12, 0x34, 0x02, 0x00, 0x40}},
    {"data segment", " DSEG AT 30H\nBUF: DS 2\n CSEG\n MOV BUF+1,#5", 0x0, {0x75, 0x31, 0x05}},
    {"DBIT in a bit segment", " BSEG AT 8\nF1: DBIT 1\nF2: DBIT 2\nF3 DBIT 1\n CSEG\n SETB F1\n CLR F3\n CPL F2+1",
     0x0, {0xD2, 0x08, 0xC2, 0x0B, 0xB2, 0x0A}},
    // predefined names of the 8052 and the AT89S51/52
    {"8052 timer 2", " MOV RCAP2H,#1\n SETB TR2\n SETB T2EX\n CLR T2\n MOV T2MOD,#0", 0x0,
     {0x75, 0xCB, 0x01, 0xD2, 0xCA, 0xD2, 0x91, 0xC2, 0x90, 0x75, 0xC9, 0x00}},
    {"AT89S5x registers", " MOV AUXR,#1\n MOV WDTRST,#1EH\n MOV DP1L,#0\n MOV AUXR1,#1", 0x0,
     {0x75, 0x8E, 0x01, 0x75, 0xA6, 0x1E, 0x75, 0x84, 0x00, 0x75, 0xA2, 0x01}},
    {"own names after $NOMOD51", "$NOMOD51\nP1 DATA 90H\n MOV P1,#0", 0x0, {0x75, 0x90, 0x00}},
    {"unknown controls are accepted", "$TITLE(blink) PAGELENGTH(60)\n$DEBUG\n NOP", 0x0, {0x00}},
    // conditional assembly
    {"IF takes its branch", "DEBUG EQU 1\n IF DEBUG\n MOV A,#1\n ELSE\n MOV A,#2\n ENDIF\n NOP", 0x0, {0x74, 0x01, 0x00}},
    {"ELSEIF and ELSE", "V EQU 2\n IF V EQ 1\n MOV A,#1\n ELSEIF V EQ 2\n MOV A,#2\n ELSE\n MOV A,#3\n ENDIF\n NOP",
     0x0, {0x74, 0x02, 0x00}},
    {"nested IF inside a branch not taken", " IF 0\n IF 1\n NOP\n ENDIF\n MOV A,#5\n ENDIF\n MOV A,#6", 0x0, {0x74, 0x06}},
    {"a branch not taken is not read", " IF 0\n garbage !!\n$INCLUDE(nothere.inc)\n END\n ENDIF\n NOP", 0x0, {0x00}},
    {"comments and blank lines", "; header\n\n   ; more\n NOP ; trailing", 0x0, {0x00}},
};

TEST(Language, AssemblesEachConstruct)
{
    for (const LanguageCase& c : kCases) {
        const Assembled out = assembleText(std::string(c.source) + "\n END\n");
        EXPECT_EQ(out.errors, 0u) << c.what << "\n" << out.listing;
        EXPECT_EQ(bytesAt(out.code, c.address, c.bytes.size()), c.bytes) << c.what << "\n" << out.listing;
    }
}

// Thirty forward CALLs whose targets sit just below a 2K page boundary: each
// CALL that grows to LCALL pushes the next label over the boundary, so the
// sizes settle one pass at a time. Every call must land on its own label.
TEST(Language, CallsSettleWhenEachGrowthMovesTheNext)
{
    std::string source = " ORG 0\n";
    // The calls go to T30 first and T1 last, while the labels below run from T30 down to T1 at
    // rising addresses.
    for (int i = 30; i >= 1; --i) source += " CALL T" + std::to_string(i) + "\n";
    // If every call were an ACALL, the calls would take 60 bytes, T30 would sit at 60+1959 = 2019
    // and T1 at 2048 (800H), one past the first 2K page. CALL T1 then grows to LCALL, and that
    // extra byte pushes T2 to 800H. Ti stays in the page only while fewer than i-1 calls have
    // grown, so the cascade ends with all thirty as LCALL and T30 at 90+1959 = 2049.
    source += " DS 1959\n";
    // Each label is a single NOP, so consecutive labels are one byte apart.
    for (int i = 30; i >= 1; --i) source += "T" + std::to_string(i) + ": NOP\n";
    source += " END\n";
    const Assembled out = assembleText(source);
    ASSERT_EQ(out.errors, 0u) << out.listing;
    std::uint32_t at = 0;
    std::vector<std::uint32_t> targets;
    for (int i = 0; i < 30; ++i) {
        const std::uint8_t op = out.code.at(at);
        if (op == 0x12) { // LCALL
            // LCALL's operand holds the target's high byte first.
            targets.push_back(std::uint32_t(out.code.at(at + 1) << 8 | out.code.at(at + 2)));
            at += 3;
        } else { // ACALL
            // Every ACALL opcode has 10001B in its low five bits, and bits 7..5 carry address bits
            // 10..8.
            ASSERT_EQ(op & 0x1F, 0x11) << "at " << at;
            // The target is the 2K page of the next instruction (at+2), with bits 10..8 from the
            // opcode and the low byte from the operand; for example, F1H 00H at 0 gives 0 | 700H |
            // 0 = 700H.
            targets.push_back(((at + 2) & 0xF800) | std::uint32_t((op & 0xE0) << 3) | out.code.at(at + 1));
            at += 2;
        }
    }
    // at now points past the last call, so T30, the first label, is at at + 1959, and CALL
    // T(30-i), decoded i-th, must reach firstLabel + i.
    const std::uint32_t firstLabel = at + 1959;
    for (std::uint32_t i = 0; i < 30; ++i) EXPECT_EQ(targets[i], firstLabel + i) << "CALL T" << 30 - i;
}

TEST(Language, Mod51HidesTheTimer2Names)
{
    const Assembled out = assembleText("$MOD51\n MOV T2CON,#0\n MOV P1,#0\n END\n");
    EXPECT_EQ(out.diagnostics, (std::vector<std::string>{"2: symbol not defined"}));
}

TEST(Language, IncludedFileDefinesSymbols)
{
    ScratchDir dir;
    dir.write("REGS.INC", "; register names\nLED BIT P1.2\nDELAYS EQU 10\n");
    // The file is written as REGS.INC but included as regs.inc, and the run is expected to
    // succeed; 7FH 0AH is MOV R7,#10 and B2H 92H is CPL of P1.2 (90H+2).
    dir.write("main.asm", "$INCLUDE(regs.inc)\n MOV R7,#DELAYS\n CPL LED\n END\n");
    const ProgramRun run = runAsem(dir.path(), {"main.asm"});
    EXPECT_EQ(run.exitCode, 0) << run.output << dir.read("main.lst");
    EXPECT_EQ(bytesAt(readIntelHex(dir.read("main.hex")), 0, 4), (std::vector<std::uint8_t>{0x7F, 0x0A, 0xB2, 0x92}));
}

} // namespace
} // namespace vesk::asem::test
