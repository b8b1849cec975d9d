// Realistic course programs (timer interrupt with an XTAL formula, an LCD
// driven through macros, serial output with a baud formula) assemble to the
// same bytes as Debian's sdas8051 makes of the same program in its own
// syntax (macros written out); the timer program also runs in s51.
#include "asem_test_support.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>

namespace vesk::asem::test {
namespace {

const std::string kFixtures = std::string(VESK_FIXTURES) + "/asem/";

TEST(CourseProgram, SameBytesAsSdas8051)
{
    ScratchDir dir;
    if (!installed({"sdas8051", "sdld", "srec_cat"})) GTEST_SKIP() << "sdcc or srecord is not installed";
    for (const std::string name : {"timer", "lcd", "serial"}) {
        const ProgramRun run = runAsem(dir.path(), {kFixtures + name + ".a51"});
        ASSERT_EQ(run.exitCode, 0) << name << ": " << run.output << dir.read(name + ".lst");
        const auto ours = readIntelHex(dir.read(name + ".hex"));
        std::ifstream peer(kFixtures + name + ".s");
        std::stringstream text;
        text << peer.rdbuf();
        const auto theirs = assembleWithSdas8051(dir, "peer_" + name, text.str());
        EXPECT_GT(ours.size(), 20u) << name;
        EXPECT_EQ(ours, theirs) << name;
    }
}

TEST(CourseProgram, TimerProgramRunsInTheSimulator)
{
    ScratchDir dir;
    if (!installed({"s51"})) GTEST_SKIP() << "s51 (sdcc-ucsim) is not installed";
    ASSERT_EQ(runAsem(dir.path(), {kFixtures + "timer.a51"}).exitCode, 0);
    const ProgramRun sim = runIn(dir.path(), "timeout", {"60", "s51", "-t", "8052", "-X", "11.0592M", "-q", "-b", "-e", "run 0 0x200", "-e",
                                                   "di 0x30 0x31", "-e", "ds 0x80 0x9f", "-e", "quit", "timer.hex"});
    ASSERT_EQ(sim.exitCode, 0) << sim.output;
    std::map<std::uint32_t, int> memory;
    for (const std::string& line : splitLines(sim.output)) {
        std::istringstream in(line);
        std::string first;
        in >> first;
        if (first.rfind("0x", 0) != 0 || first.size() != 4) continue;
        std::uint32_t address = std::stoul(first, nullptr, 16);
        std::string v;
        for (int k = 0; k < 8 && in >> v && v.size() == 2 && std::isxdigit(v[0]) && std::isxdigit(v[1]); ++k)
            memory[address++] = int(std::stoul(v, nullptr, 16));
    }
    EXPECT_EQ(memory[0x31], 3) << sim.output;    // three changes of the LED
    EXPECT_EQ(memory[0x90], 0xFE) << sim.output; // P1.0 changed an odd number of times
    EXPECT_EQ(memory[0x8C], 0xDC) << sim.output; // TH0 = HIGH(65536 - 9216)
    EXPECT_EQ(memory[0x89], 0x01) << sim.output; // TMOD
}

} // namespace
} // namespace vesk::asem::test
