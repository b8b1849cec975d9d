// The Arduino as ISP on the programmer seam: the client driven through open, programming
// mode, instructions and pages against the simulated board, through the pseudo-terminal
// with a real Qt serial port, in model time.
#include "arduino_rig.h"
#include "link/arduino_programmer.h"
#include "link/chip_services.h"
#include "platform/port_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace vesk::test {
namespace {

// Pairs a simulated board with an ArduinoProgrammer on the rig's port path. rig must stay declared
// before programmer, because programmer's initializer reads rig's channel, clock and path.
struct SeamRig {
    explicit SeamRig(std::string_view fault = {})
        : rig(boardWith(fault))
        , programmer(rig.channel, rig.clock, settingsFor(rig.path()))
    {
    }
    static ArduinoIspBoardSettings boardWith(std::string_view fault)
    {
        ArduinoIspBoardSettings settings;
        // The parse result is dereferenced without a check, so tests pass only fault texts the
        // parser accepts.
        settings.faults = *parseArduinoSimFault(fault);
        return settings;
    }
    static ArduinoIspSettings settingsFor(const std::string& path)
    {
        ArduinoIspSettings settings;
        settings.port = path;
        return settings;
    }
    // After any job, successful or failed, the port must be closed and the board out of
    // programming mode.
    void expectLetGo()
    {
        EXPECT_FALSE(rig.port.isOpen());
        EXPECT_FALSE(rig.board().programmingMode());
    }

    ArduinoRig rig;
    ArduinoProgrammer programmer;
};

TEST(ArduinoProgrammer, SaysItReadsAndWritesWholePages)
{
    SeamRig t;
    EXPECT_TRUE(t.programmer.capabilities().pageRead);
    EXPECT_TRUE(t.programmer.capabilities().pageWrite);
    // The same clock object, not a copy, so the timings the tests measure include the programmer's
    // waits.
    EXPECT_EQ(&t.programmer.clock(), &t.rig.clock);
}

TEST(ArduinoProgrammer, AJobEntersWithTheEchoAndPagesGoBothWays)
{
    SeamRig t;
    {
        // The job spans this block, and leaving it is what lets the board go, which expectLetGo
        // checks after the brace.
        ProgrammerJob job(t.programmer);
        ASSERT_TRUE(t.programmer.enterProgrammingMode());
        EXPECT_EQ(readSignatureReply(t.programmer), "52");
        Programmer::Page page;
        for (int i = 0; i < Programmer::PageSize; ++i)
            page[i] = std::uint8_t(i == 7 ? 0xFF : i ^ 0x5A);
        t.programmer.writePage(3, page);
        Programmer::Page readBack{};
        t.programmer.readPage(3, readBack);
        EXPECT_EQ(readBack, page);
        EXPECT_EQ(t.rig.chip().memory()[0x300 + 1], 0x5B);
        EXPECT_EQ(t.programmer.readByte(0x300 + 2), 0x58);
    }
    t.expectLetGo();
    expectNoSketchTrap(t.rig.board());
}

// The download programs a page and reads it back as one stream: the bridge's 16 ms
// latency is paid once, where a write and a read apart pay it twice.
TEST(ArduinoProgrammer, APageIsProgrammedAndReadBackInOneStream)
{
    SeamRig t;
    ProgrammerJob job(t.programmer);
    ASSERT_TRUE(t.programmer.enterProgrammingMode());
    Programmer::Page page;
    for (int i = 0; i < Programmer::PageSize; ++i)
        page[i] = std::uint8_t(i == 7 ? 0xFF : i ^ 0xA5);

    std::int64_t start = t.rig.clock.nowUs();
    Programmer::Page readBack{};
    t.programmer.programPage(5, page, readBack);
    const std::int64_t oneStream = t.rig.clock.nowUs() - start;
    EXPECT_EQ(readBack, page);
    EXPECT_TRUE(std::equal(page.begin(), page.end(), t.rig.chip().memory().begin() + 0x500));

    start = t.rig.clock.nowUs();
    Programmer::Page apartBack{};
    t.programmer.writePage(6, page);
    t.programmer.readPage(6, apartBack);
    const std::int64_t apart = t.rig.clock.nowUs() - start;
    EXPECT_EQ(apartBack, page);
    // The separate write and read must take at least 15 ms of model time longer than programPage.
    EXPECT_GE(apart - oneStream, 15'000) << "one bridge latency saved";
    expectNoSketchTrap(t.rig.board());
}

TEST(ArduinoProgrammer, ChipEraseIsWaitedOutOnceOnTheHost)
{
    SeamRig t;
    t.rig.chip().setMemory(0x10, 0x12);
    ProgrammerJob job(t.programmer);
    ASSERT_TRUE(t.programmer.enterProgrammingMode());
    // Earlier sleeps are cleared so the sum counts only the erase's own waits.
    t.rig.clock.clearSleeps();
    eraseCodeMemory(t.programmer);
    const auto& sleeps = t.rig.clock.sleeps();
    EXPECT_EQ(std::accumulate(sleeps.begin(), sleeps.end(), 0), 500) << "the data sheet's erase time, once";
    EXPECT_EQ(t.rig.chip().memory()[0x10], 0xFF);
    // Released within the erase and entered again within the job, as the download does.
    EXPECT_FALSE(t.rig.board().programmingMode());
    EXPECT_TRUE(t.programmer.enterProgrammingMode());
    expectNoSketchTrap(t.rig.board());
}

TEST(ArduinoProgrammer, EachFailureThrowsTheClientsTextWithThePortClosed)
{
    struct Case {
        const char* fault;
        std::string_view text;
        bool unplugged = false; // the board went with the cable: nothing left to let go
    };
    const Case cases[] = {
        {"no-sketch", ArduinoIspNoSyncText},
        {"nochip", ArduinoIspNoChipEchoText},
        {"hangup-after=6", ArduinoIspHungUpText, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        SeamRig t(c.fault);
        try {
            // For each fault, identifyChip must throw PortError carrying the client's exact text.
            identifyChip(t.programmer);
            ADD_FAILURE() << "no PortError";
        } catch (const PortError& failure) {
            EXPECT_EQ(failure.what(), std::string(c.text));
        }
        EXPECT_FALSE(t.rig.port.isOpen());
        EXPECT_EQ(t.rig.pty.unplugged(), c.unplugged);
        // An unplugged board cannot be asked whether it is in programming mode, so that check runs
        // only for faults that keep it attached.
        if (!c.unplugged) {
            EXPECT_FALSE(t.rig.board().programmingMode());
        }
    }
}

TEST(ArduinoProgrammer, AnAbsentPortFailsAtOpen)
{
    ArduinoRig rig;
    ArduinoIspSettings settings;
    // This path names no terminal, so open throws, and close afterwards must still leave the port
    // closed.
    settings.port = "/dev/pts/no-such-board";
    ArduinoProgrammer programmer(rig.channel, rig.clock, settings);
    try {
        programmer.open();
        ADD_FAILURE() << "no PortError";
    } catch (const PortError& failure) {
        EXPECT_EQ(failure.what(), std::string(ArduinoIspPortNotFoundText));
    }
    programmer.close();
    EXPECT_FALSE(rig.port.isOpen());
}

} // namespace
} // namespace vesk::test
