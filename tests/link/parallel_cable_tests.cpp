// The parallel cable's byte primitive: the lines it drives, and the simulated chip
// answering it at the chip's pace.
#include "link/parallel_cable.h"
#include "chipsim/simulated_cable.h"
#include "scripted_port.h"

#include <gtest/gtest.h>

#include <bitset>

using namespace vesk;
using vesk::test::ScriptedPort;

namespace {

std::string bitsOf(std::initializer_list<std::uint8_t> bytes)
{
    std::string bits;
    for (std::uint8_t byte : bytes)
        bits += std::bitset<8>(byte).to_string();
    return bits;
}

} // namespace

// A sent bit is two data-register writes (SCK low with MOSI, then SCK high), a bit of
// byte 4 adds the MISO read, and the instruction ends with SCK low.
TEST(ParallelCableLines, AnInstructionCostsTwoAccessesASentBitAndThreeAReceivedOne)
{
    ScriptedPort port;
    ModelClock clock;
    ParallelCable cable(port, clock);
    port.reply(0xA5); // what the chip shifts out during byte 4: MISO is read only then
    EXPECT_EQ(cable.instruction({0x20, 0x12, 0x34, 0x00}), 0xA5);

    EXPECT_EQ(port.clockedBits(), bitsOf({0x20, 0x12, 0x34, 0x00}));
    EXPECT_EQ(port.log.size(), 24u * 2 + 8u * 3 + 1);
    for (std::size_t i = 0; i < 48; i += 2) {
        ASSERT_TRUE(port.log[i].write && port.log[i + 1].write) << "access " << i;
        EXPECT_FALSE(port.log[i].value & 0x10) << "SCK low with MOSI, access " << i;
        EXPECT_EQ(port.log[i + 1].value, port.log[i].value | 0x10) << "then SCK high alone, access " << i;
    }
    EXPECT_FALSE(port.registers[0] & 0x10) << "SCK rests low";
    EXPECT_FALSE(port.registers[0] & 0x08) << "the cable stays enabled";
}

namespace {

struct SimulatedCableRig : ::testing::Test {
    ModelClock clock;
    SimulatedChip chip{ChipModel::AT89S52, clock};
    SimulatedCable port{chip, clock};
    ParallelCable cable{port, clock};

    void SetUp() override
    {
        cable.open();
        ASSERT_TRUE(cable.enterProgrammingMode());
    }
    void TearDown() override { cable.close(); }
};

} // namespace

TEST_F(SimulatedCableRig, TheChipFollowsTheFastLines)
{
    const auto accesses = port.accessCount();
    EXPECT_EQ(cable.instruction({0x28, 0x01, 0x00, 0x00}), 0x52);
    EXPECT_EQ(port.accessCount() - accesses, 24u * 2 + 8u * 3 + 1);

    EXPECT_EQ(cable.writeByte(0x0123, 0x3C), 0x3C);
    EXPECT_EQ(chip.memory()[0x0123], 0x3C);

    Programmer::Page page;
    page.fill(0xFF);
    for (int i = 0; i < Programmer::PageSize; ++i)
        page[i] = std::uint8_t(i * 7 + 1);
    cable.writePage(5, page);
    Programmer::Page readBack{};
    cable.readPage(5, readBack);
    EXPECT_EQ(readBack, page);
    EXPECT_EQ(cable.readByte(0x0123), 0x3C);
}

// Byte writes poll the written byte: the write returns as soon as its cycle is over,
// not after a fixed wait.
TEST_F(SimulatedCableRig, AByteWriteEndsWithItsWriteCycle)
{
    const auto before = clock.nowUs();
    cable.writeByte(0x0040, 0x12);
    const auto tookUs = clock.nowUs() - before;
    EXPECT_GE(tookUs, std::int64_t(chip.writeCycleUs()));
    EXPECT_LT(tookUs, std::int64_t(chip.writeCycleUs()) + 2 * 73 + 1);
}

TEST(ParallelCableJob, CloseLetsTheTargetGoAndEndsOnlyAnOpenJob)
{
    ScriptedPort port;
    ModelClock clock;
    ParallelCable cable(port, clock);
    cable.close();
    EXPECT_TRUE(port.log.empty()) << "no job: nothing to end";
    cable.open();
    EXPECT_EQ(port.registers[2], Prog51::ControlOpen);
    cable.close();
    EXPECT_EQ(port.registers[0] & 0x88, 0x08) << "RST low, enable high";
    EXPECT_EQ(port.registers[2], Prog51::ControlClosed);
}
