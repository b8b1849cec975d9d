// Model-time behaviour of the simulated chip: power-up, self-timed cycles, the SCK limit.
#include "cable_driver.h"

#include <gtest/gtest.h>

namespace vesk::test {
namespace {

struct PowerUpCase {
    int waitMs;
    bool answers;
};

class ChipPowerUp : public ::testing::TestWithParam<PowerUpCase> {};

TEST_P(ChipPowerUp, ListensOnlyTenMillisecondsAfterRstRises)
{
    CableRig rig;
    rig.enterReset(GetParam().waitMs);
    // The rows straddle the limit: after 0 and 9 ms programming enable gives no 0x69, after 10 and
    // 60 ms it does.
    EXPECT_EQ(rig.programmingEnable() == 0x69, GetParam().answers);
}

INSTANTIATE_TEST_SUITE_P(Table, ChipPowerUp, ::testing::Values(
    PowerUpCase{0, false}, PowerUpCase{9, false}, PowerUpCase{10, true}, PowerUpCase{60, true}),
    [](const auto& info) { return "after" + std::to_string(info.param.waitMs) + "ms"; });

TEST(ChipTiming, RstPulseRestartsThePowerUpWait)
{
    CableRig rig;
    rig.enterReset(60);
    // Lowering and raising RST after a completed wait restarts the count, so the enable sent right
    // after the edge is not understood.
    rig.setLine(SimulatedCable::RstBit, false);
    rig.setLine(SimulatedCable::RstBit, true);
    EXPECT_NE(rig.programmingEnable(), 0x69);
    // A second pulse gives a fresh rising edge, so the 10000 us wait below is counted from it and
    // reaches the 10 ms limit exactly.
    rig.setLine(SimulatedCable::RstBit, false);
    rig.setLine(SimulatedCable::RstBit, true);
    rig.waitUs(10000);
    EXPECT_EQ(rig.programmingEnable(), 0x69);
}

// One row of the erase table: the model-time wait after the chip-erase instruction, and the byte
// the 0x28 instruction is then expected to return.
struct EraseCase {
    std::int64_t waitUs;
    std::uint8_t signature; // FFH while the erase cycle ignores instructions
};

class ChipEraseCycle : public ::testing::TestWithParam<EraseCase> {};

TEST_P(ChipEraseCycle, IgnoresInstructionsForFiveHundredMilliseconds)
{
    CableRig rig;
    rig.chip.setMemory(0x1000, 0x00);
    ASSERT_TRUE(rig.begin());
    rig.instruction(0x01, 0x02, 0x03); // an unknown instruction changes nothing
    rig.instruction(0xAC, 0x80, 0x00);
    // Memory is read straight from the model, not over the cable, so the erased 0xFF shows at once
    // even though the chip still ignores instructions.
    EXPECT_EQ(rig.chip.memory()[0x1000], 0xFF);
    rig.waitUs(GetParam().waitUs);
    // At 499000 us the read still falls inside the cycle and yields 0xFF; from 500000 us on the
    // chip answers 0x52.
    EXPECT_EQ(rig.instruction(0x28, 0x01, 0x00), GetParam().signature);
}

INSTANTIATE_TEST_SUITE_P(Table, ChipEraseCycle, ::testing::Values(
    EraseCase{0, 0xFF}, EraseCase{100000, 0xFF}, EraseCase{499000, 0xFF}, EraseCase{500000, 0x52}),
    [](const auto& info) { return "after" + std::to_string(info.param.waitUs) + "us"; });

TEST(ChipTiming, EraseCycleOutlastsTheRelease)
{
    CableRig rig;
    ASSERT_TRUE(rig.begin());
    rig.instruction(0xAC, 0x80, 0x00);
    // The erase cycle keeps running past the release, so the next begin is not answered.
    rig.release();
    EXPECT_FALSE(rig.begin()) << "still erasing 20 ms later";
    rig.release();
    rig.waitUs(500000);
    EXPECT_TRUE(rig.begin());
}

TEST(ChipTiming, ByteWriteIsDataPolledUntilItsCycleEnds)
{
    // One byte over the cable takes 56 us here, so the first two reads fall inside the cycle.
    CableRig rig;
    rig.chip.setMemory(0x0124, 0x11);
    ASSERT_TRUE(rig.begin());
    rig.writeByte(0x0123, 0x3C);
    EXPECT_EQ(rig.readByte(0x0124), 0xFF) << "other instructions are ignored";
    // 0x3C has bit 7 clear, so the poll returns 0xBC until the cycle ends.
    EXPECT_EQ(rig.readByte(0x0123), 0xBC) << "bit 7 complemented while programming";
    EXPECT_FALSE(rig.chip.busy()) << "write cycle over after about 405 us";
    EXPECT_EQ(rig.readByte(0x0123), 0x3C);
    EXPECT_EQ(rig.readByte(0x0124), 0x11);
}

TEST(ChipTiming, WriteSentDuringAWriteCycleIsIgnored)
{
    CableRig rig;
    ASSERT_TRUE(rig.begin());
    rig.writeByte(0x0200, 0x00);
    rig.writeByte(0x0201, 0x00);
    // 1000 us is longer than every write cycle in the ChipWriteCycle table, so the first byte has
    // landed; 0x0201 reads 0xFF because its write came during that cycle.
    rig.waitUs(1000);
    EXPECT_EQ(rig.chip.memory()[0x0200], 0x00);
    EXPECT_EQ(rig.chip.memory()[0x0201], 0xFF);
}

TEST(ChipTiming, PollingAByteWithBitSevenLowShowsItHigh)
{
    CableRig rig;
    ASSERT_TRUE(rig.begin());
    rig.writeByte(0x0042, 0xA5);
    // 0xA5 has bit 7 set, so the poll inside the cycle returns it with that bit cleared: 0x25.
    EXPECT_EQ(rig.readByte(0x0042), 0x25);
}

// The cycle lasts 64 crystal clocks plus 400 us: at 12 MHz the clocks take 64 / 12e6 s = 5.3 us,
// giving 405.3 us, so it is busy at 405 and done at 406.
struct WriteCycleCase {
    double crystalHz;
    std::int64_t busyUs;  // still programming this long after the data byte
    std::int64_t doneUs;  // done from here on
};

class ChipWriteCycle : public ::testing::TestWithParam<WriteCycleCase> {};

TEST_P(ChipWriteCycle, LastsSixtyFourClocksPlusFourHundredMicroseconds)
{
    const auto& c = GetParam();
    // The third argument is the per-access cost in us, as in ChipSckLimit. Even at 3 MHz, three 1
    // us accesses outlast the 2.7 us that eight clocks take.
    CableRig rig(ChipModel::AT89S52, {}, 1, c.crystalHz);
    ASSERT_TRUE(rig.begin());
    rig.writeByte(0x10, 0x00);
    rig.waitUs(c.busyUs);
    EXPECT_TRUE(rig.chip.busy());
    rig.waitUs(c.doneUs - c.busyUs);
    EXPECT_FALSE(rig.chip.busy());
}

INSTANTIATE_TEST_SUITE_P(Table, ChipWriteCycle, ::testing::Values(
    WriteCycleCase{12e6, 405, 406},   // 405.3 us
    WriteCycleCase{24e6, 402, 403},   // 402.7 us
    WriteCycleCase{3e6, 421, 422}),   // 421.3 us
    [](const auto& info) { return "crystal" + std::to_string(int(info.param.crystalHz / 1e6)) + "MHz"; });

// The eight-clock rule, worked out: at 12 MHz a phase needs 0.67 us, so three 1 us accesses pass
// and zero-cost accesses fail. At 2 MHz it needs 4 us, so 3 us fails and 6 us passes.
struct SckCase {
    double crystalHz;
    int accessCostUs;
    bool understood;
};

class ChipSckLimit : public ::testing::TestWithParam<SckCase> {};

// Each line change is a read and a write of the data register, so SCK stays high for about
// three accesses while a bit is sampled; the chip needs 8 crystal clocks per phase.
TEST_P(ChipSckLimit, MissesClockPhasesShorterThanEightCrystalClocks)
{
    const auto& c = GetParam();
    CableRig rig(ChipModel::AT89S52, {}, c.accessCostUs, c.crystalHz);
    rig.enterReset();
    EXPECT_EQ(rig.programmingEnable() == 0x69, c.understood);
    EXPECT_EQ(rig.chip.programmingEnabled(), c.understood);
    // Without programming enable the write is not taken, so 0x10 still reads 0xFF after 2 ms.
    rig.writeByte(0x10, 0x00);
    rig.waitUs(2000);
    EXPECT_EQ(rig.chip.memory()[0x10], c.understood ? 0x00 : 0xFF);
}

INSTANTIATE_TEST_SUITE_P(Table, ChipSckLimit, ::testing::Values(
    SckCase{12e6, 1, true}, SckCase{12e6, 0, false}, SckCase{2e6, 1, false}, SckCase{2e6, 2, true}),
    [](const auto& info) {
        return "crystal" + std::to_string(int(info.param.crystalHz / 1e6)) + "MHz_access" + std::to_string(info.param.accessCostUs) + "us";
    });

} // namespace
} // namespace vesk::test
