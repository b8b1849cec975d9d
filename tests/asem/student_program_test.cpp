// A typical course program (LED blink with delay loops, a DB lookup table,
// interrupt vectors, timer 0 set-up) assembled by asem and run in Debian's
// s51 simulator: registers and memory after the run show the code is right.
#include "asem_test_support.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vesk::asem::test {
namespace {

const std::string kSource = std::string(VESK_FIXTURES) + "/asem/blink.asm";
constexpr std::uint32_t kFinished = 0x100; // SELESAI: SJMP SELESAI

struct Machine {
    std::map<std::uint32_t, std::uint8_t> memory; // internal RAM and SFRs as dumped
    std::vector<std::uint8_t> registers;          // R0..R7
};

// Reads s51's "info registers" and memory dump lines ("0x40 01 02 ...").
Machine readMachine(const std::string& output)
{
    Machine m;
    const auto lines = splitLines(output);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::istringstream in(lines[i]);
        std::string first;
        in >> first;
        if (first == "R0" && m.registers.empty() && i + 1 < lines.size()) {
            std::istringstream values(lines[i + 1]);
            std::string v;
            while (values >> v && m.registers.size() < 8) m.registers.push_back(std::uint8_t(std::stoul(v, nullptr, 16)));
        } else if (first.rfind("0x", 0) == 0 && first.size() == 4) {
            std::uint32_t address = std::stoul(first, nullptr, 16);
            std::string v;
            for (int k = 0; k < 8 && in >> v; ++k) m.memory[address++] = std::uint8_t(std::stoul(v, nullptr, 16));
        }
    }
    return m;
}

TEST(StudentProgram, VectorsAndHandlersAreWhereTheChipLooks)
{
    ScratchDir dir;
    const ProgramRun run = runAsem(dir.path(), {kSource});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto code = readIntelHex(dir.read("blink.hex"));
    EXPECT_EQ(bytesAt(code, 0x0000, 3), (std::vector<std::uint8_t>{0x02, 0x00, 0x30})); // LJMP MULAI
    EXPECT_EQ(bytesAt(code, 0x0003, 1), (std::vector<std::uint8_t>{0x32}));             // RETI
    EXPECT_EQ(bytesAt(code, 0x0023, 1), (std::vector<std::uint8_t>{0x32}));             // RETI
    const auto timer0 = bytesAt(code, 0x000B, 3);
    ASSERT_EQ(timer0.size(), 3u);
    EXPECT_EQ(timer0[0], 0x02); // LJMP TIMER0
    EXPECT_EQ(bytesAt(code, std::uint32_t(timer0[1] << 8 | timer0[2]), 3),
              (std::vector<std::uint8_t>{0xB2, 0x91, 0x32})); // CPL P1.1, RETI
    EXPECT_EQ(bytesAt(code, kFinished, 2), (std::vector<std::uint8_t>{0x80, 0xFE}));
}

TEST(StudentProgram, RunsInTheSimulatorToTheExpectedState)
{
    ScratchDir dir;
    if (!installed({"s51"})) GTEST_SKIP() << "s51 (sdcc-ucsim) is not installed";
    ASSERT_EQ(runAsem(dir.path(), {kSource}).exitCode, 0);
    const ProgramRun sim = runIn(dir.path(), "timeout", {"60", "s51", "-t", "8052", "-q", "-R", "1", "-b", "-e", "run 0 0x100", "-e",
                                                   "info registers", "-e", "di 0x30 0x4f", "-e", "ds 0x80 0xff", "-e",
                                                   "quit", "blink.hex"});
    ASSERT_EQ(sim.exitCode, 0) << sim.output;
    const Machine m = readMachine(sim.output);
    ASSERT_EQ(m.registers.size(), 8u) << sim.output;
    EXPECT_EQ(m.registers[2], 8);  // table index after the copy loop
    EXPECT_EQ(m.registers[3], 0);  // blink counter ran out
    EXPECT_EQ(m.registers[5], 5);  // five toggles
    EXPECT_EQ(m.registers[6], 0);  // delay loops ran out
    EXPECT_EQ(m.registers[7], 0);
    const std::vector<std::uint8_t> table{0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};
    std::vector<std::uint8_t> copied;
    for (std::uint32_t a = 0x40; a < 0x48; ++a) copied.push_back(m.memory.count(a) ? m.memory.at(a) : 0);
    EXPECT_EQ(copied, table);
    auto at = [&](std::uint32_t address) { return m.memory.count(address) ? int(m.memory.at(address)) : -1; };
    EXPECT_EQ(at(0x30), 5);    // toggle count stored
    EXPECT_EQ(at(0x90), 0xFE); // P1: LED bit toggled an odd number of times
    EXPECT_EQ(at(0xA0), 0x08); // P2: fourth pattern
    EXPECT_EQ(at(0x89), 0x01); // TMOD
    EXPECT_EQ(at(0x8C), 0xEC); // TH0 = HIGH(-5000)
    EXPECT_EQ(at(0x8A), 0x78); // TL0 = LOW(-5000)
    EXPECT_EQ(at(0x81), 0x60); // SP
}

} // namespace
} // namespace vesk::asem::test
