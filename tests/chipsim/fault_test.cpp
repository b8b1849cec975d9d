// Faults the simulated chip and cable show on demand.
#include "cable_driver.h"

#include <gtest/gtest.h>

namespace vesk::test {
namespace {

using Kind = SimFault::Kind;

struct ParseCase {
    const char* text;
    // No value means the text must be rejected; otherwise both kind and value must match.
    std::optional<SimFault> expected;
};

class SimFaultParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(SimFaultParse, ReadsTheFaultNames)
{
    const auto result = parseSimFault(GetParam().text);
    const auto& expected = GetParam().expected;
    // A parse that succeeds or fails where the table expects the opposite stops the test here,
    // before the optional is dereferenced.
    ASSERT_EQ(result.has_value(), expected.has_value());
    if (expected) {
        EXPECT_EQ(result->kind, expected->kind);
        EXPECT_EQ(result->value, expected->value);
    }
}

// slow-write takes a plain decimal number, stuck-byte a hexadecimal one in either case (1fA0 gives
// 1FA0H), and unplug-after a non-negative decimal. Unit suffixes, stray letters and names in the
// wrong case are rejected.
INSTANTIATE_TEST_SUITE_P(Table, SimFaultParse, ::testing::Values(
    ParseCase{"", SimFault{}}, ParseCase{"none", SimFault{}},
    ParseCase{"nochip", SimFault{Kind::NoChip}}, ParseCase{"miso-low", SimFault{Kind::MisoLow}},
    ParseCase{"slow-write", SimFault{Kind::SlowWrite}},
    ParseCase{"slow-write=3000", SimFault{Kind::SlowWrite, 3000}}, ParseCase{"slow-write=3ms", std::nullopt},
    ParseCase{"stuck-byte=0005", SimFault{Kind::StuckByte, 5}},
    ParseCase{"stuck-byte=1fA0", SimFault{Kind::StuckByte, 0x1FA0}},
    ParseCase{"unplug-after=12", SimFault{Kind::UnplugAfter, 12}},
    ParseCase{"stuck-byte=", std::nullopt}, ParseCase{"stuck-byte=12G", std::nullopt},
    ParseCase{"unplug-after=1a", std::nullopt}, ParseCase{"unplug-after=-1", std::nullopt},
    ParseCase{"NoChip", std::nullopt}, ParseCase{"slow", std::nullopt}),
    [](const auto& info) {
        // Test names take letters, digits and underscores only.
        std::string name;
        // For example, "stuck-byte=1fA0" becomes "stuck_byte_is_1fA0", and the empty text becomes
        // "empty".
        for (const char* c = info.param.text; *c; ++c)
            name += *c == '-' ? "_" : *c == '=' ? "_is_" : std::string(1, *c);
        return name.empty() ? std::string("empty") : name;
    });

TEST(ChipModelNames, NameEachPart)
{
    EXPECT_EQ(chipModelName(ChipModel::AT89S51), "AT89S51");
    EXPECT_EQ(chipModelName(ChipModel::AT89S52), "AT89S52");
}

TEST(ChipFault, NoChipAnswersNothingAndKeepsItsMemory)
{
    CableRig rig(ChipModel::AT89S52, {Kind::NoChip});
    // With no chip, Programming Enable gets no 69H echo, so begin() returns false.
    EXPECT_FALSE(rig.begin());
    EXPECT_EQ(rig.instruction(0x28, 0x01, 0x00), 0xFF);
    rig.writeByte(0x0000, 0x00);
    rig.waitUs(1000);
    // The write is ignored, and the erased byte stays FFH.
    EXPECT_EQ(rig.chip.memory()[0], 0xFF);
}

TEST(ChipFault, MisoLowLosesEveryAnswerButTheChipStillProgrammes)
{
    CableRig rig(ChipModel::AT89S52, {Kind::MisoLow});
    rig.enterReset();
    // MISO held low makes every reply read as 00H, the Programming Enable echo included.
    EXPECT_EQ(rig.programmingEnable(), 0x00);
    EXPECT_EQ(rig.instruction(0x28, 0x01, 0x00), 0x00);
    rig.writeByte(0x0007, 0x12);
    rig.waitUs(1000);
    // The chip still took programming mode and the write, even though no reply showed it.
    EXPECT_EQ(rig.chip.memory()[7], 0x12);
}

TEST(ChipFault, SlowWriteTakesFifteenHundredMicroseconds)
{
    CableRig rig(ChipModel::AT89S52, {Kind::SlowWrite});
    ASSERT_TRUE(rig.begin());
    rig.writeByte(0x0030, 0x81);
    // Times are taken from the end of the write instruction, because the readByte below also costs
    // clock time.
    const std::int64_t written = rig.clock.nowUs();
    rig.waitUs(800);
    // During the write cycle, reading 81H returns 01H, with bit 7 differing from the value
    // written.
    EXPECT_EQ(rig.readByte(0x0030), 0x01) << "still polling where a normal part is done";
    // Advances to 1499 us after the write, where the chip is still busy; one more microsecond
    // makes it 1500 us, and the chip is done.
    rig.waitUs(written + 1499 - rig.clock.nowUs());
    EXPECT_TRUE(rig.chip.busy());
    rig.waitUs(1);
    EXPECT_FALSE(rig.chip.busy());
    EXPECT_EQ(rig.readByte(0x0030), 0x81);
}

TEST(ChipFault, StuckByteNeverProgrammes)
{
    CableRig rig(ChipModel::AT89S51, {Kind::StuckByte, 0x0005});
    ASSERT_TRUE(rig.begin());
    // On the 4 KB AT89S51, 1005H wraps to 0005H, so the stuck byte is hit twice, directly and
    // through the wrap.
    for (std::uint16_t address : {0x0004, 0x0005, 0x1005, 0x0006}) {
        rig.writeByte(address, 0x00);
        rig.waitUs(1000);
    }
    EXPECT_EQ(rig.readByte(0x0004), 0x00);
    EXPECT_EQ(rig.readByte(0x0005), 0xFF) << "also when reached through the wrapping a12";
    EXPECT_EQ(rig.readByte(0x0006), 0x00);
}

class ChipUnplug : public ::testing::TestWithParam<int> {};

// Programming Enable is instruction 1, the writes to addresses 2, 3 and 4 are instructions 2 to 4.
TEST_P(ChipUnplug, CutsTheCableAfterThatManyInstructions)
{
    const int instructionsThrough = GetParam();
    CableRig rig(ChipModel::AT89S52, {Kind::UnplugAfter, instructionsThrough});
    // Programming Enable is instruction 1, so begin() succeeds only when at least one instruction
    // gets through.
    EXPECT_EQ(rig.begin(), instructionsThrough >= 1);
    for (std::uint16_t address = 2; address <= 4; ++address) {
        rig.writeByte(address, 0x00);
        rig.waitUs(1000);
        // The write to address a is instruction a, so it lands only when a is at most the
        // parameter. For example, with 3, addresses 2 and 3 become 00H and address 4 stays FFH.
        EXPECT_EQ(rig.chip.memory()[address], int(address) <= instructionsThrough ? 0x00 : 0xFF) << address;
    }
    // Only 4 instructions are sent before this check, so a limit of 5 has not cut the cable yet.
    EXPECT_EQ(rig.chip.cableUnplugged(), instructionsThrough <= 4);
    // MISO reads high in every case here.
    EXPECT_TRUE(rig.misoLine());
    rig.release();
    // For 5, this begin is the fifth instruction and still reaches the chip; for every smaller
    // limit the cable is already cut.
    EXPECT_EQ(rig.begin(), instructionsThrough > 4) << "after the cut nothing reaches the chip";
}

INSTANTIATE_TEST_SUITE_P(Table, ChipUnplug, ::testing::Values(0, 1, 3, 4, 5),
                         [](const auto& info) { return "after" + std::to_string(info.param) + "Instructions"; });

} // namespace
} // namespace vesk::test
