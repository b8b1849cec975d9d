// The Arduino-as-ISP client against the simulated board, through the pseudo-terminal with a
// real Qt serial port, in model time.
#include "arduino_rig.h"
#include "link/arduino_isp.h"
#include "arduino_jobs.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace vesk::test {
namespace {

// Each fault spelling passed here must be one the parser accepts, since its result is used
// directly.
ArduinoIspBoardSettings boardWith(ChipModel chip = ChipModel::AT89S52, std::string_view fault = {}, int latencyMs = 16)
{
    ArduinoIspBoardSettings settings;
    settings.chip = chip;
    settings.latencyMs = latencyMs;
    settings.faults = *parseArduinoSimFault(fault);
    return settings;
}

// rig is declared before isp, so it is built first and isp is handed a live channel and clock;
// reordering the members would hand isp ones not yet built.
struct ClientRig {
    explicit ClientRig(const ArduinoIspBoardSettings& board = {}, ArduinoIspSettings client = {})
        : rig(board)
        , isp(rig.channel, rig.clock, withPort(std::move(client), rig.path(), board.chip))
    {
    }
    // The rig's pty path is filled in only when the client settings left port empty, and the
    // device code is matched to the board's chip.
    static ArduinoIspSettings withPort(ArduinoIspSettings settings, const std::string& path, ChipModel chip)
    {
        if (settings.port.empty())
            settings.port = path;
        settings.deviceCode = chip == ChipModel::AT89S51 ? ArduinoDeviceCodeAT89S51 : ArduinoDeviceCodeAT89S52;
        return settings;
    }

    void expectNoTrap() { expectNoSketchTrap(rig.board()); }
    // The job is over: programming mode left (the chip runs), port closed.
    void expectLetGo()
    {
        EXPECT_FALSE(isp.isOpen());
        EXPECT_FALSE(rig.port.isOpen());
        EXPECT_FALSE(rig.board().programmingMode());
        EXPECT_FALSE(rig.chip().programmingEnabled());
    }

    ArduinoRig rig;
    ArduinoIsp isp;
};

std::vector<std::uint8_t> randomImage(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<std::uint8_t> image(size);
    for (auto& byte : image)
        byte = std::uint8_t(random());
    return image;
}

class ArduinoIdentify : public ::testing::TestWithParam<ChipModel> {};

TEST_P(ArduinoIdentify, ReadsTheSignature)
{
    ClientRig t(boardWith(GetParam()));
    // identifyOverArduino runs the whole job from open through release, which is why the test can
    // afterwards check that the board was let go.
    const auto identity = identifyOverArduino(t.isp);
    ASSERT_EQ(identity.status, ArduinoIspStatus::Ok);
    const bool s51 = GetParam() == ChipModel::AT89S51;
    EXPECT_EQ(identity.signature, (std::array<std::uint8_t, 3>{0x1E, std::uint8_t(s51 ? 0x51 : 0x52), 0x06}));
    EXPECT_EQ(identity.chipType, chipModelName(GetParam()));
    EXPECT_EQ(t.isp.signOn(), "AVR ISP");
    EXPECT_EQ(t.isp.softwareVersion(), "1.18");
    t.expectLetGo();
    t.expectNoTrap();
    // commandCounts is indexed by command byte.
    EXPECT_EQ(t.rig.board().commandCounts()[0x51], 1u) << "left programming mode once";
}

INSTANTIATE_TEST_SUITE_P(Chips, ArduinoIdentify, ::testing::Values(ChipModel::AT89S51, ChipModel::AT89S52),
                         [](const auto& info) { return chipModelName(info.param); });

TEST(ArduinoIsp, WaitsOutTheAutoResetThenSyncsFirstTime)
{
    ClientRig t;
    ASSERT_EQ(t.isp.open(), ArduinoIspStatus::Ok);
    ASSERT_FALSE(t.rig.clock.sleeps().empty());
    // The first sleep is the 2000 ms wait for the board's auto-reset, after which a single sync
    // reached the sketch.
    EXPECT_EQ(t.rig.clock.sleeps().front(), 2000);
    EXPECT_EQ(t.rig.board().commandCounts()[0x30], 1u);
    EXPECT_FALSE(t.isp.inProgrammingMode());
    t.isp.close();
    EXPECT_FALSE(t.rig.port.isOpen());
}

TEST(ArduinoIsp, SyncsEvenWhenItWaitsTooLittleForTheReset)
{
    ArduinoIspSettings client;
    client.resetWaitMs = 1200; // the first syncs reach the bootloader
    ClientRig t({}, client);
    ASSERT_EQ(t.isp.open(), ArduinoIspStatus::Ok);
    // Syncs lost in the bootloader are counted, yet open keeps trying and succeeds.
    EXPECT_GT(t.rig.board().stats().lostInBootloader, 0u);
    std::array<std::uint8_t, 3> signature{};
    ASSERT_EQ(t.isp.enterProgrammingMode(), ArduinoIspStatus::Ok);
    ASSERT_EQ(t.isp.readSignature(signature), ArduinoIspStatus::Ok);
    EXPECT_EQ(signature[1], 0x52);
}

TEST(ArduinoIsp, SetsTheDeviceBeforeEnteringAndChecksTheEcho)
{
    ClientRig t;
    ASSERT_EQ(t.isp.open(), ArduinoIspStatus::Ok);
    // Only the bytes sent by enterProgrammingMode are examined.
    const std::size_t before = t.rig.channel.sentLog().size();
    ASSERT_EQ(t.isp.enterProgrammingMode(), ArduinoIspStatus::Ok);
    const std::vector<std::uint8_t> sent(t.rig.channel.sentLog().begin() + std::ptrdiff_t(before),
                                         t.rig.channel.sentLog().end());
    // The STK500 set-device frame fills 22 bytes: 0x42, 20 parameters and 0x20. Then 0x50 0x20
    // enters programming mode, followed by a universal command.
    ASSERT_GE(sent.size(), 22u + 2u + 6u);
    EXPECT_EQ(sent[0], 0x42);
    EXPECT_EQ(sent[1], 0xE1) << "AT89S52";
    EXPECT_EQ((std::vector<std::uint8_t>(sent.begin() + 22, sent.begin() + 30)),
              (std::vector<std::uint8_t>{0x50, 0x20, 0x56, 0xAC, 0x53, 0x00, 0x00, 0x20}));
    EXPECT_TRUE(t.isp.inProgrammingMode());
    EXPECT_TRUE(t.rig.board().resetActiveHigh());
}

TEST(ArduinoIsp, RefusesChipInstructionsOutsideProgrammingMode)
{
    ClientRig t;
    std::uint8_t reply = 0;
    // Refused three times: before open, after open but before entering, and after release.
    EXPECT_EQ(t.isp.instruction({0x28, 0x01, 0x00, 0x00}, reply), ArduinoIspStatus::NotReady);
    ASSERT_EQ(t.isp.open(), ArduinoIspStatus::Ok);
    const std::size_t sent = t.rig.channel.sentLog().size();
    EXPECT_EQ(t.isp.instruction({0x28, 0x01, 0x00, 0x00}, reply), ArduinoIspStatus::NotReady);
    std::vector<std::uint8_t> data;
    EXPECT_EQ(t.isp.readCode(0, 16, data), ArduinoIspStatus::NotReady);
    ASSERT_EQ(t.isp.enterProgrammingMode(), ArduinoIspStatus::Ok);
    ASSERT_EQ(t.isp.release(), ArduinoIspStatus::Ok);
    const std::size_t afterRelease = t.rig.channel.sentLog().size();
    EXPECT_EQ(t.isp.instruction({0x28, 0x01, 0x00, 0x00}, reply), ArduinoIspStatus::NotReady);
    // A refusal puts no byte on the line.
    EXPECT_EQ(t.rig.channel.sentLog().size(), afterRelease);
    EXPECT_GT(afterRelease, sent);
    EXPECT_TRUE(t.isp.isOpen()) << "a refusal changes nothing";
    EXPECT_EQ(t.rig.board().stats().hangs, 0u);
}

TEST(ArduinoIsp, ProgramsAndVerifiesAFull8KImage)
{
    ClientRig t;
    const auto image = randomImage(8192, 52);
    std::size_t lastWritten = 0;
    std::size_t lastVerified = 0;
    // The progress callbacks receive done and total, and their last calls must report all 8192
    // bytes for both writing and verifying.
    const auto result = programOverArduino(
        t.isp, image, [&](std::size_t done, std::size_t) { lastWritten = done; },
        [&](std::size_t done, std::size_t) { lastVerified = done; });
    ASSERT_EQ(result.status, ArduinoIspStatus::Ok) << arduinoIspStatusText(result.status);
    EXPECT_TRUE(result.verified);
    EXPECT_EQ(t.rig.chip().memory(), image);
    EXPECT_EQ(lastWritten, 8192u);
    EXPECT_EQ(lastVerified, 8192u);
    // The erase got its 500 ms on the clock.
    const auto& sleeps = t.rig.clock.sleeps();
    EXPECT_NE(std::find(sleeps.begin(), sleeps.end(), 500), sleeps.end());
    // Pipelined: the sketch's buffer stayed full but never overflowed.
    EXPECT_GT(t.isp.traffic().mostInFlight, 50u);
    // No more than the 63 bytes the sketch's buffer takes were ever outstanding.
    EXPECT_LE(t.isp.traffic().mostInFlight, 63u);
    t.expectNoTrap();
    t.expectLetGo();
}

TEST(ArduinoIsp, PipeliningPaysTheLatencyOncePerStreamNotPerByte)
{
    const auto image = randomImage(256, 7);
    // Each window gets a fresh rig and board, so both timings start from the same state.
    auto writeTime = [&](std::size_t window) {
        ArduinoIspSettings client;
        client.windowBytes = window;
        ClientRig t({}, client);
        EXPECT_EQ(t.isp.open(), ArduinoIspStatus::Ok);
        EXPECT_EQ(t.isp.enterProgrammingMode(), ArduinoIspStatus::Ok);
        const std::int64_t start = t.rig.clock.nowUs();
        EXPECT_EQ(t.isp.writeCode(0, image), ArduinoIspStatus::Ok);
        EXPECT_EQ(std::vector<std::uint8_t>(t.rig.chip().memory().begin(), t.rig.chip().memory().begin() + 256), image);
        return double(t.rig.clock.nowUs() - start) / 1e6;
    };
    // A window of 6 holds one 6-byte command, so each write waits for its reply; 63 lets about ten
    // commands be in flight at once.
    const double lockstep = writeTime(6);
    const double pipelined = writeTime(63);
    EXPECT_GT(lockstep, 256 * 0.020) << "one command at a time pays 1 + 16 ms each";
    // At 19200 baud with ten bits a byte, each byte takes 520.8 us. 256 commands of 6 bytes take
    // about 0.80 s, plus 30 ms for a single latency and slack.
    EXPECT_LT(pipelined, 256 * 6 * 520.8e-6 + 0.030) << "the line speed plus one latency";
}

TEST(ArduinoIsp, ReadsTheWholeMemory)
{
    ClientRig t;
    const auto image = randomImage(8192, 8);
    // The memory is set directly on the simulated chip, without going through the client.
    for (std::size_t i = 0; i < image.size(); ++i)
        t.rig.chip().setMemory(i, image[i]);
    std::vector<std::uint8_t> memory;
    ASSERT_EQ(readOverArduino(t.isp, memory), ArduinoIspStatus::Ok);
    EXPECT_EQ(memory, image);
    t.expectNoTrap();
    t.expectLetGo();
}

TEST(ArduinoIsp, ReadsAPage)
{
    ClientRig t(boardWith(ChipModel::AT89S51));
    for (int i = 0; i < 256; ++i)
        t.rig.chip().setMemory(0x300 + i, std::uint8_t(i ^ 0x5A));
    ASSERT_EQ(t.isp.open(), ArduinoIspStatus::Ok);
    ASSERT_EQ(t.isp.enterProgrammingMode(), ArduinoIspStatus::Ok);
    std::array<std::uint8_t, 256> page{};
    ASSERT_EQ(t.isp.readPage(3, page), ArduinoIspStatus::Ok);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(page[i], std::uint8_t(i ^ 0x5A)) << i;
}

TEST(ArduinoIsp, BlankCheckFindsTheFirstProgrammedByte)
{
    {
        ClientRig t;
        const auto blank = blankCheckOverArduino(t.isp);
        ASSERT_EQ(blank.status, ArduinoIspStatus::Ok);
        EXPECT_TRUE(blank.blank);
        t.expectLetGo();
    }
    ClientRig t;
    // One 00 byte at 0x1234 on an otherwise blank chip must be reported as the first programmed
    // address.
    t.rig.chip().setMemory(0x1234, 0x00);
    const auto used = blankCheckOverArduino(t.isp);
    ASSERT_EQ(used.status, ArduinoIspStatus::Ok);
    EXPECT_FALSE(used.blank);
    EXPECT_EQ(used.firstProgrammed, 0x1234u);
    t.expectNoTrap();
    t.expectLetGo();
}

TEST(ArduinoIsp, EraseWaitsFiveHundredMillisecondsAndLockBitsGoThroughUniversal)
{
    ClientRig t;
    t.rig.chip().setMemory(0, 0x12);
    ASSERT_EQ(t.isp.open(), ArduinoIspStatus::Ok);
    ASSERT_EQ(t.isp.enterProgrammingMode(), ArduinoIspStatus::Ok);
    ASSERT_EQ(t.isp.writeLockBits(2), ArduinoIspStatus::Ok);
    std::uint8_t bits = 0;
    ASSERT_EQ(t.isp.readLockBits(bits), ArduinoIspStatus::Ok);
    EXPECT_EQ(bits & 0x1C, 0x04) << "LB1 reads back as 1";
    // Clears the sleeps logged so far, so that only the erase's sleep is left.
    t.rig.clock.clearSleeps();
    ASSERT_EQ(t.isp.eraseChip(), ArduinoIspStatus::Ok);
    EXPECT_EQ(t.rig.clock.sleeps(), std::vector<int>{500});
    EXPECT_EQ(t.rig.chip().memory()[0], 0xFF);
    EXPECT_EQ(t.rig.chip().lockBits(), 0);
    std::vector<std::uint8_t> replies;
    const ArduinoIsp::Instruction both[] = {{0xAC, 0x80, 0x00, 0x00}, {0x40, 0x00, 0x00, 0x34}};
    // Both instructions go in one call; the 34 found at address 0 afterwards shows the write was
    // not lost to the erase.
    ASSERT_EQ(t.isp.instructions(both, replies), ArduinoIspStatus::Ok);
    EXPECT_EQ(t.rig.chip().memory()[0], 0x34) << "the write came after the erase's 500 ms";
    t.expectNoTrap();
}

// ---- faults: each ends in its status, out of programming mode, with the port closed ----

TEST(ArduinoIspFault, PortAbsent)
{
    ArduinoRig rig;
    ArduinoIspSettings settings;
    // No device has this path, so open fails before any byte goes out.
    settings.port = "/dev/ttyVESKATRA-NONE";
    ArduinoIsp isp(rig.channel, rig.clock, settings);
    EXPECT_EQ(isp.open(), ArduinoIspStatus::PortNotFound);
    EXPECT_FALSE(isp.isOpen());
    EXPECT_EQ(arduinoIspStatusText(isp.lastStatus()), ArduinoIspPortNotFoundText);
}

TEST(ArduinoIspFault, PortBusy)
{
    ClientRig t;
    QtSerialChannel other;
    // Another channel holding the pty makes the client's open report PortBusy, and the same client
    // opens once that channel closes.
    ASSERT_EQ(other.open(t.rig.path(), 19200), SerialChannel::OpenResult::Ok);
    EXPECT_EQ(t.isp.open(), ArduinoIspStatus::PortBusy);
    EXPECT_FALSE(t.isp.isOpen());
    other.close();
    EXPECT_EQ(t.isp.open(), ArduinoIspStatus::Ok) << "free again";
}

TEST(ArduinoIspFault, NoSketchNeverSyncs)
{
    ClientRig t(boardWith(ChipModel::AT89S52, "no-sketch"));
    EXPECT_EQ(identifyOverArduino(t.isp).status, ArduinoIspStatus::NoSync);
    EXPECT_EQ(t.rig.board().commandCounts()[0x30], 0u);
    EXPECT_EQ(t.rig.channel.sentLog().size(), 2u * 8) << "eight tries of 30 20, nothing else";
    // The eight tries stay within 4 s of model time.
    EXPECT_LE(t.rig.seconds(), 4.0);
    t.expectLetGo();
}

TEST(ArduinoIspFault, WrongSpeedNeverSyncs)
{
    ArduinoIspSettings client;
    client.baud = 115200;
    ClientRig t({}, client);
    EXPECT_EQ(identifyOverArduino(t.isp).status, ArduinoIspStatus::NoSync);
    t.expectLetGo();
}

TEST(ArduinoIspFault, NoChipGivesNoEchoAndLeavesProgrammingMode)
{
    ClientRig t(boardWith(ChipModel::AT89S52, "nochip"));
    const auto identity = identifyOverArduino(t.isp);
    EXPECT_EQ(identity.status, ArduinoIspStatus::NoChipEcho);
    EXPECT_EQ(t.rig.board().commandCounts()[0x50], 2u) << "two tries";
    EXPECT_EQ(t.rig.board().commandCounts()[0x51], 2u) << "left after each";
    t.expectLetGo();
    t.expectNoTrap();
}

TEST(ArduinoIspFault, MisoStuckLowGivesNoEcho)
{
    ClientRig t(boardWith(ChipModel::AT89S52, "miso-low"));
    EXPECT_EQ(identifyOverArduino(t.isp).status, ArduinoIspStatus::NoChipEcho);
    t.expectLetGo();
}

TEST(ArduinoIspFault, BoardUnpluggedMidDownload)
{
    // The fault unplugs the simulated board partway through an 8 KB program, and the client must
    // close and report HungUp.
    ClientRig t(boardWith(ChipModel::AT89S52, "hangup-after=400"));
    const auto result = programOverArduino(t.isp, randomImage(8192, 3));
    EXPECT_EQ(result.status, ArduinoIspStatus::HungUp);
    EXPECT_FALSE(t.isp.isOpen());
    EXPECT_FALSE(t.rig.port.isOpen());
    EXPECT_TRUE(t.rig.pty.unplugged());
    EXPECT_EQ(t.isp.open(), ArduinoIspStatus::PortNotFound) << "the tty went with the board";
}

TEST(ArduinoIspFault, ALostByteLeavesTheRepliesOutOfStep)
{
    // The fault loses one byte, so the replies no longer line up with the commands and the client
    // reports OutOfSync.
    ClientRig t(boardWith(ChipModel::AT89S52, "drop-byte=500"));
    const auto result = programOverArduino(t.isp, randomImage(8192, 4));
    EXPECT_EQ(result.status, ArduinoIspStatus::OutOfSync);
    EXPECT_FALSE(t.isp.isOpen());
    EXPECT_FALSE(t.rig.port.isOpen());
    // Whatever the sketch made of the bytes after the lost one, the client's last words were
    // leave programming mode.
    const auto& sent = t.rig.channel.sentLog();
    ASSERT_GE(sent.size(), 2u);
    // 0x51 then 0x20: leave programming mode and the frame end.
    EXPECT_EQ((std::vector<std::uint8_t>(sent.end() - 2, sent.end())), (std::vector<std::uint8_t>{0x51, 0x20}));
}

TEST(ArduinoIspStatusTexts, EveryFailureHasItsOwnIndonesianText)
{
    std::vector<std::string_view> texts;
    // Each of the nine failure statuses must have a non-empty text that equals no earlier one.
    for (auto status : {ArduinoIspStatus::PortNotFound, ArduinoIspStatus::PortBusy, ArduinoIspStatus::PortNoAccess,
                        ArduinoIspStatus::PortFailed, ArduinoIspStatus::NoSync, ArduinoIspStatus::NoChipEcho,
                        ArduinoIspStatus::OutOfSync, ArduinoIspStatus::HungUp, ArduinoIspStatus::NotReady}) {
        const auto text = arduinoIspStatusText(status);
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(std::find(texts.begin(), texts.end(), text), texts.end());
        texts.push_back(text);
    }
    // Ok alone has no text.
    EXPECT_TRUE(arduinoIspStatusText(ArduinoIspStatus::Ok).empty());
    EXPECT_NE(ArduinoIspNoSyncText.find("ArduinoISP"), std::string_view::npos);
}

} // namespace
} // namespace vesk::test
