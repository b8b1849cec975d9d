/*
 * Checks Prog51's bit-level link against a ScriptedPort and a ModelClock, reading from the port's
 * access log which lines each call sets and in what order. MISO answers are queued with reply()
 * before the call that reads them. Sleeps and access times come from the model clock, so timings
 * are checked exactly and nothing waits.
 */
#include "link/prog51.h"
#include "scripted_port.h"

#include <gtest/gtest.h>

using namespace vesk;
using vesk::test::ScriptedPort;

namespace {

// Bit masks in the data register; Enable is active low, so a clear bit means the cable is enabled.
constexpr std::uint8_t Mosi = 0x20, Sck = 0x10, Rst = 0x80, Enable = 0x08;

struct LinkFixture : ::testing::Test {
    ScriptedPort port;
    ModelClock clock;
    IO io{port};
    Prog51 link{io, clock};

    // Lets the port stamp each access with model time; the chip-erase test measures its intervals
    // from these stamps.
    void SetUp() override { port.clock = &clock; }

    std::string clockedBits() const { return port.clockedBits(); }
};

} // namespace

using SendBits = LinkFixture;

TEST_F(SendBits, SetsMosiThenPulsesSckOncePerBit)
{
    ASSERT_TRUE(link.SendBits("10101100"));
    EXPECT_EQ(clockedBits(), "10101100");
    // MOSI, SCK high, SCK low: three read-modify-writes a bit.
    EXPECT_EQ(port.log.size(), 8u * 6u);
    EXPECT_FALSE(port.registers[0] & Sck) << "SCK idles low";
}

TEST_F(SendBits, RefusesTextOutsideItsLimitsWithoutClocking)
{
    // Too short, too long, a non-binary character, empty, and hex text: all are refused. The empty
    // log shows the refusal comes before any port access.
    for (const char* bits : {"1010110", "101011001", "1010110x", "", "AC"}) {
        EXPECT_FALSE(link.SendBits(bits)) << bits;
    }
    EXPECT_TRUE(port.log.empty());
}

TEST_F(SendBits, HexByteSendsItsNibblesAndTakesLowerCase)
{
    // Lower case is accepted here although HexDigitToBits('a') returns empty; "ac" clocks 1010
    // 1100.
    ASSERT_TRUE(link.SendHexByte("ac"));
    ASSERT_TRUE(link.SendHexByte("5F"));
    EXPECT_EQ(clockedBits(), "1010110001011111");
    port.log.clear();
    for (const char* hex : {"G0", "1", "123", "", " 1"})
        EXPECT_FALSE(link.SendHexByte(hex)) << hex;
    EXPECT_TRUE(port.log.empty());
}

TEST_F(SendBits, ReceiveHexByteSamplesMisoWhileSckIsHigh)
{
    // Queues 0x69 as MISO bits 0,1,1,0,1,0,0,1, one per status read, MSB first.
    port.reply(0x69);
    EXPECT_EQ(link.ReceiveHexByte(), "69");
    // SCK high (2), MISO (1), SCK low (2) a bit; MOSI untouched.
    EXPECT_EQ(port.log.size(), 8u * 5u);
    for (std::uint8_t value : port.dataWrites())
        EXPECT_FALSE(value & Mosi);
    EXPECT_EQ(link.ReceiveHexByte(), "FF") << "a floating line reads high";
    port.reply(0x00);
    EXPECT_EQ(link.ReceiveHexByte(), "00");
}

TEST(Conversions, NibbleTableAndByteTexts)
{
    EXPECT_EQ(Prog51::HexDigitToBits('A'), "1010");
    EXPECT_EQ(Prog51::HexDigitToBits('9'), "1001");
    EXPECT_EQ(Prog51::HexDigitToBits('a'), "");
    EXPECT_EQ(Prog51::HexDigitToBits('G'), "");
    EXPECT_EQ(Prog51::BitsToHexDigit("1111"), "F");
    EXPECT_EQ(Prog51::BitsToHexDigit("0000"), "0");
    EXPECT_EQ(Prog51::BitsToHexDigit("102"), "");
    // Round trip for every byte, e.g. 0x3C gives "3C", then "0011" + "1100", then "3C" again.
    // Because HexDigitToBits takes only upper case, hexByte must also write upper-case digits.
    for (int value = 0; value < 256; ++value) {
        const std::string hex = hexByte(value);
        const std::string bits = Prog51::HexDigitToBits(hex[0]) + Prog51::HexDigitToBits(hex[1]);
        EXPECT_EQ(Prog51::BitsToHexDigit(bits.substr(0, 4)) + Prog51::BitsToHexDigit(bits.substr(4)), hex);
    }
}

TEST_F(SendBits, BitsToHexByteReportsTooLongText)
{
    std::vector<std::string> reported;
    link.onSystemError = [&](const std::string& text) { reported.push_back(text); };
    EXPECT_EQ(link.BitsToHexByte("01101001"), "69");
    EXPECT_TRUE(reported.empty());
    // Nine bits give an empty result and exactly one report through onSystemError.
    EXPECT_EQ(link.BitsToHexByte("011010010"), "");
    EXPECT_EQ(reported, std::vector<std::string>{"Sistem Error !. Data tidak Valid."});
}

using ProgramEnable = LinkFixture;

TEST_F(ProgramEnable, EchoOnFirstAttemptNeedsOneResetPulse)
{
    port.reply(0x69);
    EXPECT_TRUE(link.ProgramEnable());
    EXPECT_EQ(clock.sleeps(), (std::vector<int>{10, 60}));
    EXPECT_EQ(clockedBits().substr(0, 24), "101011000101001100000000");
    // The fourth byte is clocked in while reading, and its SCK pulses count in the clocked record
    // too.
    EXPECT_EQ(clockedBits().size(), 32u) << "three bytes sent, the fourth clocked in";
    EXPECT_TRUE(port.registers[0] & Rst);
    EXPECT_FALSE(port.registers[0] & Enable) << "the cable is enabled (active low)";
}

TEST_F(ProgramEnable, SecondAttemptAfterResetPulseIsReadToo)
{
    port.reply(0x00);
    port.reply(0x69);
    EXPECT_TRUE(link.ProgramEnable());
    // The missed first echo adds two more 60 ms waits and a second full 32-bit instruction.
    EXPECT_EQ(clock.sleeps(), (std::vector<int>{10, 60, 60, 60}));
    EXPECT_EQ(clockedBits().size(), 64u);
}

TEST_F(ProgramEnable, NoEchoOnEitherAttemptIsAFailure)
{
    port.reply(0xFF);
    port.reply(0xFF);
    EXPECT_FALSE(link.ProgramEnable());
}

using ChipErase = LinkFixture;

TEST_F(ChipErase, WaitsTheEraseTimeAndReleasesTheTarget)
{
    port.registers[0] = Rst; // in programming mode, cable enabled
    link.ChipErase();
    EXPECT_EQ(clockedBits(), "10101100100000000000000000000000");
    EXPECT_EQ(clock.sleeps(), (std::vector<int>{100, 400}));
    const std::uint8_t released = port.registers[0];
    EXPECT_FALSE(released & Rst);
    EXPECT_TRUE(released & Enable);

    // The target is released 100 ms after the last instruction bit, and nothing may
    // follow before the data sheet's 500 ms erase time has passed.
    std::int64_t lastClockUs = 0, releaseUs = 0;
    // Every write with SCK set moves lastClockUs to its time. releaseUs keeps the first write with
    // RST low, using zero as not-found, which holds because the release comes after model time has
    // advanced.
    for (const auto& access : port.log) {
        if (access.write && (access.value & Sck))
            lastClockUs = access.atUs;
        if (access.write && !(access.value & Rst) && releaseUs == 0)
            releaseUs = access.atUs;
    }
    EXPECT_EQ(releaseUs - lastClockUs, 100'000);
    // 100 + 400 ms of sleeps, so the whole 500 ms passes before ChipErase returns.
    EXPECT_EQ(clock.nowUs() - lastClockUs, 500'000);
}
