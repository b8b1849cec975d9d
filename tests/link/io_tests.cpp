/*
 * Tests IO's bit helpers against scripted and fixed-value ports. BitWeight maps bit numbers 1 to 8
 * to the weights 1 to 128 and throws out_of_range outside that range. SetPortBit does exactly one
 * read and one write for states 0 and 1, and TestPortBit looks at a single status bit.
 */
#include "link/io.h"
#include "scripted_port.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace vesk;
using vesk::test::ScriptedPort;

TEST(BitWeight, IsTwoToTheBitNumberMinusOne)
{
    const int expected[] = {1, 2, 4, 8, 16, 32, 64, 128};
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(IO::BitWeight(n), expected[n - 1]) << "bit number " << n;
}

TEST(BitWeight, BitNumbersOutsideTheRegisterAreErrors)
{
    for (int n : {0, 9, -1})
        EXPECT_THROW(IO::BitWeight(n), std::out_of_range) << "bit number " << n;
}

TEST(SetPortBit, IsOneReadModifyWriteKeepingTheOtherBits)
{
    struct Case {
        std::uint8_t before;
        int bit;
        int state;
        std::uint8_t after;
    };
    const Case cases[] = {
        {0x00, 6, 1, 0x20}, {0xFF, 6, 0, 0xDF}, {0x81, 8, 0, 0x01},
        {0x20, 6, 1, 0x20}, // already set: still read and written once, same value
    };
    for (const auto& c : cases) {
        ScriptedPort port;
        port.registers[0] = c.before;
        IO io(port);
        io.SetPortBit(DataPort, c.bit, c.state);
        ASSERT_EQ(port.log.size(), 2u);
        EXPECT_FALSE(port.log[0].write);
        EXPECT_TRUE(port.log[1].write);
        EXPECT_EQ(port.log[1].value, c.after) << int(c.before) << " bit " << c.bit << " state " << c.state;
    }
}

TEST(SetPortBit, OtherPinStatesTouchNothing)
{
    ScriptedPort port;
    IO io(port);
    // States other than 0 and 1 cause no register access at all.
    for (int state : {2, -1, 255})
        io.SetPortBit(DataPort, 3, state);
    EXPECT_TRUE(port.log.empty());
}

namespace {
// A port whose status register holds a fixed value.
class FixedStatusPort final : public PortBackend {
public:
    explicit FixedStatusPort(std::uint8_t status) : status_(status) {}
    std::uint8_t read(std::uint16_t) override { return status_; }
    void write(std::uint16_t, std::uint8_t) override {}
    std::uint64_t accessCount() const override { return 0; }

private:
    std::uint8_t status_;
};
} // namespace

TEST(TestPortBit, LooksAtItsOwnBitOnly)
{
    // Bit 7 weighs 40H, so 7FH has it set and BFH does not.
    const std::pair<std::uint8_t, bool> cases[] = {{0x40, true}, {0x7F, true}, {0xBF, false}, {0x00, false}};
    for (const auto& [status, expected] : cases) {
        FixedStatusPort port(status);
        IO io(port);
        EXPECT_EQ(io.TestPortBit(StatusPort, 7), expected) << int(status);
    }
}
