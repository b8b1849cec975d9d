// Instruction decoding of the simulated AT89S51/52, driven line by line over the cable.
#include "cable_driver.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace vesk::test {
namespace {

// "AT89S52_at017E": a test name for an address of a chip.
std::string addressName(ChipModel model, int address)
{
    // "%04X" writes at most 4 digits for addresses up to FFFFH, plus the terminator, which fits in
    // 8 bytes.
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04X", address);
    return chipModelName(model) + "_at" + hex;
}

TEST(ChipProtocol, ProgrammingEnableEchoesOnlyInByteFour)
{
    CableRig rig;
    rig.enterReset();
    // The first three bytes of Programming Enable read FFH; only byte 4 carries the 69H echo.
    EXPECT_EQ(rig.transfer(0xAC), 0xFF);
    EXPECT_EQ(rig.transfer(0x53), 0xFF);
    EXPECT_EQ(rig.transfer(0x00), 0xFF);
    EXPECT_EQ(rig.transfer(0x00), 0x69);
    EXPECT_TRUE(rig.chip.programmingEnabled());
    EXPECT_TRUE(rig.misoLine()) << "MISO is released high after the echo";
}

TEST(ChipProtocol, IgnoresEverythingButProgrammingEnableUntilItArrives)
{
    CableRig rig;
    rig.chip.setMemory(0x10, 0x42);
    rig.enterReset();
    // Before Programming Enable, reads give FFH, writes do not land, and the signature reads FFH.
    EXPECT_EQ(rig.readByte(0x10), 0xFF);
    rig.writeByte(0x11, 0x00);
    EXPECT_EQ(rig.instruction(0x28, 0x01, 0x00), 0xFF);
    EXPECT_EQ(rig.chip.memory()[0x11], 0xFF);

    EXPECT_EQ(rig.programmingEnable(), 0x69);
    EXPECT_EQ(rig.readByte(0x10), 0x42);
}

TEST(ChipProtocol, ReleaseEndsProgrammingModeAndResetsTheBitCount)
{
    CableRig rig;
    ASSERT_TRUE(rig.begin());
    // One extra byte shifts the following instructions out of their 4-byte frames.
    rig.transfer(0xAC); // a stray byte leaves the frame out of step
    // Taking RST low both ends programming mode and clears the bit count, so the next frame starts
    // in step.
    rig.release();
    EXPECT_FALSE(rig.chip.programmingEnabled());
    EXPECT_TRUE(rig.begin()) << "RST low starts the next frame afresh";
}

struct LetGoCase {
    const char* name;
    std::uint16_t port;
    std::uint8_t value;
};

class ChipLetGo : public ::testing::TestWithParam<LetGoCase> {};

// RST low, the enable line inactive, or the data lines turned into inputs: each ends
// programming mode, and the chip wants Programming Enable again.
TEST_P(ChipLetGo, EndsProgrammingMode)
{
    CableRig rig;
    rig.chip.setMemory(0x10, 0x42);
    ASSERT_TRUE(rig.begin());
    // Each table case writes one port once and ends programming mode on its own.
    rig.cable.write(GetParam().port, GetParam().value);
    EXPECT_FALSE(rig.chip.programmingEnabled());
    // Raising RST again is not enough: without a new Programming Enable, reads give FFH.
    rig.enterReset();
    EXPECT_EQ(rig.readByte(0x10), 0xFF);
}

INSTANTIATE_TEST_SUITE_P(Table, ChipLetGo, ::testing::Values(
    LetGoCase{"RstLow", DataPort, 0x00},                                              // enable active
    LetGoCase{"EnableHigh", DataPort, SimulatedCable::RstBit | SimulatedCable::EnableBit}, // RST high
    LetGoCase{"DataLinesAsInputs", ControlPort, 0xFF}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChipProtocol, DataRegisterReadsBackAndEveryAccessCosts)
{
    CableRig rig;
    rig.cable.write(DataPort, 0x5A);
    EXPECT_EQ(rig.cable.read(DataPort), 0x5A);
    // With the rig's default cost of 1 us per access, one write and one read make 2 accesses and
    // advance the clock by 2 us.
    EXPECT_EQ(rig.cable.accessCount(), 2u);
    EXPECT_EQ(rig.clock.nowUs(), 2);
    EXPECT_TRUE(rig.cable.isSimulated());
}

struct SignatureCase {
    ChipModel model;
    std::uint16_t address;
    std::uint8_t expected;
};

class ChipSignature : public ::testing::TestWithParam<SignatureCase> {};

TEST_P(ChipSignature, ReadsTheDataSheetBytes)
{
    const auto& c = GetParam();
    CableRig rig(c.model);
    ASSERT_TRUE(rig.begin());
    // Sends the signature read with the table's address split into a high byte and a low byte.
    EXPECT_EQ(rig.instruction(0x28, c.address >> 8, c.address & 0xFF), c.expected);
}

// Offsets 000H, 100H and 200H give the table's bytes. 300H, and 180H with a7 set, give FFH. 17EH
// reads like 100H.
INSTANTIATE_TEST_SUITE_P(Table, ChipSignature, ::testing::Values(
    SignatureCase{ChipModel::AT89S51, 0x000, 0x1E}, SignatureCase{ChipModel::AT89S51, 0x100, 0x51},
    SignatureCase{ChipModel::AT89S51, 0x200, 0x06}, SignatureCase{ChipModel::AT89S52, 0x000, 0x1E},
    SignatureCase{ChipModel::AT89S52, 0x100, 0x52}, SignatureCase{ChipModel::AT89S52, 0x200, 0x06},
    SignatureCase{ChipModel::AT89S52, 0x300, 0xFF}, SignatureCase{ChipModel::AT89S52, 0x180, 0xFF},
    SignatureCase{ChipModel::AT89S52, 0x17E, 0x52}), // a6..a0 are don't-care
    [](const auto& info) { return addressName(info.param.model, info.param.address); });

struct WrapCase {
    ChipModel model;
    std::uint16_t sent;
    std::uint16_t landed;
};

class ChipAddressWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(ChipAddressWrap, IgnoresAddressBitsAboveTheMemory)
{
    const auto& c = GetParam();
    CableRig rig(c.model);
    ASSERT_TRUE(rig.begin());
    rig.writeByte(c.sent, 0x5A);
    rig.waitUs(1000);
    // Both the byte that lands and the reads through either address follow the wrap.
    EXPECT_EQ(rig.chip.memory()[c.landed], 0x5A);
    EXPECT_EQ(rig.readByte(c.landed), 0x5A);
    EXPECT_EQ(rig.readByte(c.sent), 0x5A);
}

// The 4 KB part keeps 12 address bits, so 1005H lands at 0005H. The 8 KB part keeps 13 bits, so
// E005H lands at 0005H.
INSTANTIATE_TEST_SUITE_P(Table, ChipAddressWrap, ::testing::Values(
    WrapCase{ChipModel::AT89S51, 0x0FFF, 0x0FFF}, WrapCase{ChipModel::AT89S51, 0x1005, 0x0005},
    WrapCase{ChipModel::AT89S52, 0x1FFF, 0x1FFF}, WrapCase{ChipModel::AT89S52, 0xE005, 0x0005}),
    [](const auto& info) { return addressName(info.param.model, info.param.sent); });

TEST(ChipProtocol, ProgrammingOnlyClearsBitsUntilErased)
{
    CableRig rig;
    ASSERT_TRUE(rig.begin());
    rig.writeByte(0x20, 0xF0);
    rig.waitUs(1000);
    rig.writeByte(0x20, 0x3C);
    rig.waitUs(1000);
    // A second write without an erase can only clear bits: F0H AND 3CH = 30H.
    EXPECT_EQ(rig.readByte(0x20), 0x30);
}

TEST(ChipProtocol, PageReadShiftsOutTheWholePage)
{
    CableRig rig(ChipModel::AT89S51);
    for (int i = 0; i < 256; ++i)
        rig.chip.setMemory(0x200 + i, std::uint8_t(i ^ 0xA5));
    ASSERT_TRUE(rig.begin());
    rig.transfer(0x30);
    // 12H with a12 ignored on the 4 KB part is page 2, which starts at 200H.
    rig.transfer(0x12); // a12 is ignored on the 4 KB part: page 2
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(rig.transfer(0x00), std::uint8_t(i ^ 0xA5)) << "byte " << i;
    // After 256 data bytes the chip takes the next 4 bytes as an ordinary instruction again; 51H
    // is the AT89S51 signature byte.
    EXPECT_EQ(rig.instruction(0x28, 0x01, 0x00), 0x51) << "the page ends after 256 bytes";
}

TEST(ChipProtocol, PageReadStoppedEarlyEndsWithReset)
{
    CableRig rig;
    rig.chip.setMemory(0x1F00, 0x11);
    rig.chip.setMemory(0x1F01, 0x22);
    ASSERT_TRUE(rig.begin());
    rig.transfer(0x30);
    rig.transfer(0x1F);
    EXPECT_EQ(rig.transfer(0x00), 0x11);
    EXPECT_EQ(rig.transfer(0x00), 0x22);
    // A page read cut short is ended by the release, and begin() then starts cleanly.
    rig.release();
    ASSERT_TRUE(rig.begin());
    EXPECT_EQ(rig.readByte(0x1F01), 0x22);
}

TEST(ChipProtocol, PageWriteProgramsOnePageInOneWriteCycle)
{
    CableRig rig;
    ASSERT_TRUE(rig.begin());
    // The page number 03H selects 300H to 3FFH, and the 256 bytes that follow are written 255 down
    // to 0.
    rig.transfer(0x50);
    rig.transfer(0x03);
    for (int i = 0; i < 256; ++i)
        rig.transfer(std::uint8_t(255 - i));
    // The whole page goes into one write cycle that begins after the last byte; reads during it
    // give FFH.
    EXPECT_TRUE(rig.chip.busy());
    EXPECT_EQ(rig.readByte(0x300), 0xFF) << "ignored during the page write cycle";
    // 406 us is enough to end the page write cycle.
    rig.waitUs(406);
    EXPECT_FALSE(rig.chip.busy());
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(rig.chip.memory()[0x300 + i], 255 - i) << "byte " << i;
    // The bytes on either side of the page, 2FFH and 400H, stay erased.
    EXPECT_EQ(rig.chip.memory()[0x2FF], 0xFF);
    EXPECT_EQ(rig.chip.memory()[0x400], 0xFF);
    // The last byte of the page is 255 - 255 = 0.
    EXPECT_EQ(rig.readByte(0x3FF), 0x00);
}

TEST(ChipProtocol, PageWriteCutShortProgramsTheBytesReceived)
{
    CableRig rig;
    ASSERT_TRUE(rig.begin());
    rig.transfer(0x50);
    rig.transfer(0x01);
    rig.transfer(0x12);
    rig.transfer(0x34);
    // Releasing after two data bytes still programs those two, and the rest of the page stays FFH.
    rig.release();
    EXPECT_EQ(rig.chip.memory()[0x100], 0x12);
    EXPECT_EQ(rig.chip.memory()[0x101], 0x34);
    EXPECT_EQ(rig.chip.memory()[0x102], 0xFF);
}

struct LockCase {
    std::uint8_t instructionByte2;
    std::uint8_t lockBits;
    bool writesAllowed;
    bool readsAllowed;
};

class ChipLockBits : public ::testing::TestWithParam<LockCase> {};

TEST_P(ChipLockBits, ProgramReadBackAndProtect)
{
    const auto& c = GetParam();
    CableRig rig;
    rig.chip.setMemory(0x40, 0x77);
    ASSERT_TRUE(rig.begin());
    // Lock modes 1 to 4 are sent as second byte E0H to E3H; the wait of 1000 us lets the write
    // finish.
    rig.instruction(0xAC, c.instructionByte2, 0x00);
    rig.waitUs(1000);
    EXPECT_EQ(rig.chip.lockBits(), c.lockBits);
    // The lock read puts the bits two places up: for example, mode 4's 04H reads back as 10H.
    EXPECT_EQ(rig.instruction(0x24, 0x00, 0x00), c.lockBits << 2) << "xxx LB3 LB2 LB1 xx";

    rig.writeByte(0x41, 0x00);
    rig.waitUs(1000);
    EXPECT_EQ(rig.chip.memory()[0x41], c.writesAllowed ? 0x00 : 0xFF);
    EXPECT_EQ(rig.readByte(0x40), c.readsAllowed ? 0x77 : 0xFF);
    // The signature read at 100H gives 52H whatever the lock mode.
    EXPECT_EQ(rig.instruction(0x28, 0x01, 0x00), 0x52) << "signature stays readable";
}

INSTANTIATE_TEST_SUITE_P(Table, ChipLockBits, ::testing::Values(
    LockCase{0xE0, 0x00, true, true},    // mode 1: nothing programmed
    LockCase{0xE1, 0x01, false, true},   // mode 2: LB1, no more programming
    LockCase{0xE2, 0x02, false, false},  // mode 3: LB2, verify disabled too
    LockCase{0xE3, 0x04, false, false}),  // mode 4: LB3
    [](const auto& info) { return "mode" + std::to_string(info.index + 1); });

TEST(ChipProtocol, LockModesAccumulateAndEraseClearsThem)
{
    CableRig rig;
    ASSERT_TRUE(rig.begin());
    // Modes are applied one after another and their bits add up: 01H | 02H | 04H = 07H.
    for (std::uint8_t b2 : {0xE1, 0xE2, 0xE3}) {
        rig.instruction(0xAC, b2, 0x00);
        rig.waitUs(1000);
    }
    // 07H shifted left by 2 gives 1CH.
    EXPECT_EQ(rig.instruction(0x24, 0x00, 0x00), 0x1C);
    // Chip erase clears the lock bits; 500 ms is long enough for it to finish.
    rig.instruction(0xAC, 0x80, 0x00);
    rig.waitUs(500000);
    EXPECT_EQ(rig.chip.lockBits(), 0);
    EXPECT_EQ(rig.instruction(0x24, 0x00, 0x00), 0x00);
}

} // namespace
} // namespace vesk::test
