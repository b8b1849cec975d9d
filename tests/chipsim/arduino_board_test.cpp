// The simulated Arduino-as-ISP board, driven with raw STK500 bytes through its pseudo-terminal
// by a real Qt serial port, in model time.
#include "arduino_rig.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace vesk::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
// The reply to a command that carries no data: the in-sync byte, then the OK byte.
const Bytes InSyncOk = {0x14, 0x10};

// Board settings with the given latency in milliseconds and every other field left at its default;
// the timing tests use this to vary the cost of each round trip.
ArduinoIspBoardSettings withLatency(int ms)
{
    ArduinoIspBoardSettings settings;
    settings.latencyMs = ms;
    return settings;
}

// Board settings whose board and chip faults come from the fault text, which must be one the
// parser accepts because the result is dereferenced without a check.
ArduinoIspBoardSettings withFault(std::string_view fault)
{
    ArduinoIspBoardSettings settings;
    settings.faults = *parseArduinoSimFault(fault);
    return settings;
}

// Opening the port resets the board once; the first sync is answered only after the bootloader and
// start-up time, and later syncs cost only line time and latency.
TEST(ArduinoBoard, IsATtyThatAnswersSyncAfterTheAutoReset)
{
    ArduinoRig rig;
    // The rig's path names a pseudo-terminal slave node that exists while the rig lives.
    EXPECT_TRUE(QFileInfo(QString::fromStdString(rig.path())).exists());
    EXPECT_TRUE(rig.path().starts_with("/dev/pts/"));
    RawHost host(rig);
    ASSERT_TRUE(host.openAndWait());
    // openAndWait has already waited out the auto reset, so this first sync gets its normal reply.
    EXPECT_EQ(host.exchange({0x30, 0x20}, 2), InSyncOk);
    // The sketch reads from 2.04 s on (bootloader, LED blinks), then 2 bytes out and the
    // 16 ms latency.
    EXPECT_NEAR(double(rig.clock.nowUs()), 2'040'000 + 2 * 520.8 + 16000, 400);
    // Exactly one reset so far, the one caused by opening the port.
    EXPECT_EQ(rig.board().stats().resets, 1u);
    // Once the sketch runs: one USB frame, 2 bytes in at 19200 baud (10 bits each), 2 bytes
    // out, 16 ms latency.
    const std::int64_t sent = rig.clock.nowUs();
    EXPECT_EQ(host.exchange({0x30, 0x20}, 2), InSyncOk);
    // Each byte takes 10 bits / 19200 baud = 520.8 us, so 1000 + 4 * 520.8 + 16000 is about 19,083
    // us, within 400 us.
    EXPECT_NEAR(double(rig.clock.nowUs() - sent), 1000 + 4 * 520.8 + 16000, 400);
}

// Bytes sent before the sketch starts reading are counted as lost in the bootloader and are not
// answered later.
TEST(ArduinoBoard, BootloaderSwallowsWhatComesRightAfterOpening)
{
    ArduinoRig rig;
    RawHost host(rig);
    ASSERT_TRUE(host.open());
    // Waiting 1400 ms after open is still inside the bootloader window, so the 2 sync bytes get no
    // reply.
    EXPECT_TRUE(host.exchange({0x30, 0x20}, 2, 1400).empty());
    EXPECT_EQ(rig.board().stats().lostInBootloader, 2u);
    // 1400 + 700 ms puts the clock past the 2.04 s point at which the sketch starts reading.
    rig.clock.sleepMs(700);
    EXPECT_EQ(host.exchange({0x30, 0x20}, 2), InSyncOk);
    // The dropped sync must not leave a reply queued behind the answered one.
    EXPECT_TRUE(host.receive(1, 200).empty()) << "the early sync was not answered late";
}

TEST(ArduinoBoard, FirstReplyComesAboutTwoSecondsAfterOpening)
{
    ArduinoRig rig;
    RawHost host(rig);
    ASSERT_TRUE(host.open());
    rig.clock.sleepMs(1600); // the sketch's serial port is open, its LEDs still blink
    // Sent at 1.6 s and waiting up to 1000 ms, the sync is answered once the sketch reads, at
    // about 2.04 s plus the 16 ms latency.
    EXPECT_EQ(host.exchange({0x30, 0x20}, 2, 1000), InSyncOk);
    // The lower bound is the board's bootloader plus start-up time plus 16 ms of latency; the
    // upper bound is 2.1 s after open.
    EXPECT_GE(rig.clock.nowUs(), (ArduinoIspBoard::BootloaderUs + ArduinoIspBoard::StartUpUs) + 16000);
    EXPECT_LE(rig.clock.nowUs(), 2'100'000);
}

TEST(ArduinoBoard, SignOnAndParameters)
{
    ArduinoRig rig;
    RawHost host(rig);
    ASSERT_TRUE(host.openAndWait());
    // The sign-on reply is the text between the in-sync and OK bytes, 9 bytes in all.
    EXPECT_EQ(host.exchange({0x31, 0x20}, 9), (Bytes{0x14, 'A', 'V', 'R', ' ', 'I', 'S', 'P', 0x10}));
    // Three parameter queries, each answered by one value byte framed by in-sync and OK.
    EXPECT_EQ(host.exchange({0x41, 0x80, 0x20}, 3), (Bytes{0x14, 2, 0x10}));
    EXPECT_EQ(host.exchange({0x41, 0x81, 0x20}, 3), (Bytes{0x14, 1, 0x10}));
    EXPECT_EQ(host.exchange({0x41, 0x82, 0x20}, 3), (Bytes{0x14, 18, 0x10}));
}

TEST(ArduinoBoard, ACommandWithoutItsEndByteGetsNoSync)
{
    ArduinoRig rig;
    RawHost host(rig);
    ASSERT_TRUE(host.openAndWait());
    // A command whose second byte is not the end byte 20H gets only the 15H reply and no OK.
    EXPECT_EQ(host.exchange({0x30, 0x21}, 1), Bytes{0x15});
    // An end byte with no command in front of it gets the same single 15H.
    EXPECT_EQ(host.exchange({0x20}, 1), Bytes{0x15}) << "a lone end byte";
    EXPECT_EQ(host.exchange({0x30, 0x20}, 2), InSyncOk);
    EXPECT_TRUE(host.receive(1, 100).empty());
}

TEST(ArduinoBoard, ItsChipEraseCommandDoesNothing)
{
    ArduinoRig rig;
    // Puts a known byte into code memory so the test can check that the erase command leaves it
    // alone.
    rig.chip().setMemory(0x10, 0x42);
    RawHost host(rig);
    ASSERT_TRUE(host.openAndWait());
    ASSERT_TRUE(host.startProgramming());
    // The board answers the erase command with the single byte 12H and does not touch the chip.
    EXPECT_EQ(host.exchange({0x52, 0x20}, 1), Bytes{0x12}) << "STK_UNKNOWN";
    // 600 ms is longer than the 500 ms that the chip-level erase test waits, so an erase would
    // have finished by now.
    rig.clock.sleepMs(600);
    EXPECT_EQ(rig.chip().memory()[0x10], 0x42);
    // Reading through the board's universal command still returns the byte written before the
    // erase command.
    EXPECT_EQ(host.instruction(0x20, 0x00, 0x10), 0x42);
}

TEST(ArduinoBoard, EnterReadsNothingForSeventyMilliseconds)
{
    ArduinoRig rig;
    RawHost host(rig);
    ASSERT_TRUE(host.openAndWait());
    ASSERT_EQ(host.exchange({0x30, 0x20}, 2), InSyncOk);
    // Set device first, so that enter drives RST in the polarity the chip answers to.
    ASSERT_EQ(host.exchange(RawHost::setDevice(), 2), InSyncOk);
    const std::int64_t sent = rig.clock.nowUs();
    // Enter takes its reply time plus a stretch in which the sketch reads nothing.
    EXPECT_EQ(host.exchange({0x50, 0x20}, 2), InSyncOk);
    const std::int64_t took = rig.clock.nowUs() - sent;
    // took must be between 70,100 + 16,000 = 86,100 us and 90,100 us, leaving 4 ms for line time.
    EXPECT_GE(took, 70'100 + 16'000);
    EXPECT_LE(took, 70'100 + 16'000 + 4'000);
    EXPECT_TRUE(rig.board().programmingMode());
}

TEST(ArduinoBoard, SetDeviceE1MakesResetActiveHighAndTheChipEchoes69)
{
    ArduinoRig rig;
    RawHost host(rig);
    ASSERT_TRUE(host.openAndWait());
    // Set device with E1H makes the board drive RST active high, and the chip then echoes 69H to
    // Programming Enable.
    ASSERT_TRUE(host.startProgramming(0xE1));
    EXPECT_TRUE(rig.board().resetActiveHigh());
    EXPECT_EQ(host.instruction(0xAC, 0x53, 0x00), 0x69);
    // A signature read at 100H returns 52H once programming is enabled.
    EXPECT_EQ(host.instruction(0x28, 0x01, 0x00), 0x52);
    EXPECT_TRUE(rig.chip().programmingEnabled());
}

TEST(ArduinoBoard, WithoutSetDeviceResetIsActiveLowAndTheChipStaysSilent)
{
    ArduinoRig rig;
    RawHost host(rig);
    ASSERT_TRUE(host.openAndWait());
    ASSERT_EQ(host.exchange({0x30, 0x20}, 2), InSyncOk);
    // Enter replies OK even when the chip did not enter programming mode.
    EXPECT_EQ(host.exchange({0x50, 0x20}, 2), InSyncOk) << "enter answers OK whatever the chip does";
    // With RST active low the chip is not held in reset for programming, so Programming Enable
    // reads back FFH and the chip stays disabled.
    EXPECT_EQ(host.instruction(0xAC, 0x53, 0x00), 0xFF);
    EXPECT_FALSE(rig.chip().programmingEnabled());
}

TEST(ArduinoBoard, AnAutoResetForgetsSetDevice)
{
    ArduinoRig rig;
    RawHost host(rig);
    ASSERT_TRUE(host.openAndWait());
    ASSERT_TRUE(host.startProgramming());
    ASSERT_EQ(host.instruction(0xAC, 0x53, 0x00), 0x69);
    host.close();
    ASSERT_TRUE(host.openAndWait());
    EXPECT_EQ(rig.board().stats().resets, 2u);
    // The reset brings back the active-low default, so enter without a new set device leaves the
    // chip silent.
    EXPECT_FALSE(rig.board().resetActiveHigh());
    ASSERT_EQ(host.exchange({0x30, 0x20}, 2), InSyncOk);
    ASSERT_EQ(host.exchange({0x50, 0x20}, 2), InSyncOk);
    EXPECT_EQ(host.instruction(0xAC, 0x53, 0x00), 0xFF);
}

TEST(ArduinoBoard, ReadPageInterleavesCodeBytesWithSignatureReads)
{
    ArduinoRig rig;
    // Code bytes A0H to A7H at 100H to 107H, so each byte read back shows which address it came
    // from.
    for (int i = 0; i < 8; ++i)
        rig.chip().setMemory(0x100 + i, std::uint8_t(0xA0 + i));
    RawHost host(rig);
    ASSERT_TRUE(host.openAndWait());
    ASSERT_TRUE(host.startProgramming());
    // Load address takes the low byte first: 00H, 01H gives address 0100H.
    ASSERT_EQ(host.exchange({0x55, 0x00, 0x01, 0x20}, 2), InSyncOk);
    // Per address: the code byte (20H), then a signature read (28H) of 100H-17FH: 52H.
    EXPECT_EQ(host.exchange({0x74, 0x00, 0x08, 'F', 0x20}, 10),
              (Bytes{0x14, 0xA0, 0x52, 0xA1, 0x52, 0xA2, 0x52, 0xA3, 0x52, 0x10}));
    // A length of 8 read four addresses, 100H to 103H, so this length of 2 reads the single
    // address 104H.
    EXPECT_EQ(host.exchange({0x74, 0x00, 0x02, 'F', 0x20}, 4), (Bytes{0x14, 0xA4, 0x52, 0x10}))
        << "the counter advanced by n/2";
    // The length 8000H, sent high byte first, reads no bytes, so only in-sync and OK come back.
    EXPECT_EQ(host.exchange({0x74, 0x80, 0x00, 'F', 0x20}, 2), InSyncOk) << "n >= 8000H reads nothing";
    EXPECT_TRUE(host.receive(1, 100).empty());
}

TEST(ArduinoBoard, ReadSignature75StartsAPageReadThatGarblesTheNextUniversals)
{
    ArduinoRig rig;
    RawHost host(rig);
    ASSERT_TRUE(host.openAndWait());
    ASSERT_TRUE(host.startProgramming());
    ASSERT_EQ(host.instruction(0xAC, 0x53, 0x00), 0x69);
    ASSERT_EQ(host.instruction(0x28, 0x01, 0x00), 0x52);

    // The 75H command gets 5 bytes: in-sync, three signature bytes and OK.
    const auto reply = host.exchange({0x75, 0x20}, 5);
    ASSERT_EQ(reply.size(), 5u);
    EXPECT_EQ(reply.front(), 0x14);
    EXPECT_EQ(reply.back(), 0x10);
    // Those three middle bytes do not match the chip's real signature 1EH, 52H, 06H.
    EXPECT_NE(Bytes(reply.begin() + 1, reply.end() - 1), (Bytes{0x1E, 0x52, 0x06}));
    // The chip takes the next 246 SPI bytes as page data: about 61 universal commands
    // answer with code bytes instead, and the frames stay out of step after that.
    int garbled = 0;
    // Every one of 64 signature reads comes back different from 52H, not only the first 61 or so.
    for (int i = 0; i < 64; ++i)
        garbled += host.instruction(0x28, 0x01, 0x00) != 0x52;
    EXPECT_EQ(garbled, 64);
    // Leave and enter again: RST falls, the chip starts over.
    ASSERT_EQ(host.exchange({0x51, 0x20}, 2), InSyncOk);
    ASSERT_EQ(host.exchange({0x50, 0x20}, 2), InSyncOk);
    EXPECT_EQ(host.instruction(0xAC, 0x53, 0x00), 0x69);
    EXPECT_EQ(host.instruction(0x28, 0x01, 0x00), 0x52);
}

TEST(ArduinoBoard, ProgramPage64WritesOnlyTheEvenBytes)
{
    ArduinoRig rig;
    RawHost host(rig);
    ASSERT_TRUE(host.openAndWait());
    ASSERT_TRUE(host.startProgramming());
    ASSERT_EQ(host.instruction(0xAC, 0x53, 0x00), 0x69);
    // Load address 00H 10H, low byte first, gives address 0010H.
    ASSERT_EQ(host.exchange({0x55, 0x10, 0x00, 0x20}, 2), InSyncOk);
    // A page of 8 bytes, 11H to 88H, sent to address 10H.
    EXPECT_EQ(host.exchange({0x64, 0x00, 0x08, 'F', 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x20}, 2),
              InSyncOk);
    const auto& memory = rig.chip().memory();
    // Only bytes 0, 2, 4 and 6 of the page land, at 10H to 13H, so 8 data bytes write 4; 14H stays
    // erased at FFH.
    EXPECT_EQ((Bytes{memory[0x10], memory[0x11], memory[0x12], memory[0x13], memory[0x14]}),
              (Bytes{0x11, 0x33, 0x55, 0x77, 0xFF}));
}

TEST(ArduinoBoard, AnSpiCommandBeforeEnterHangsTheSketchUntilTheNextReset)
{
    ArduinoRig rig;
    RawHost host(rig);
    ASSERT_TRUE(host.openAndWait());
    ASSERT_EQ(host.exchange({0x30, 0x20}, 2), InSyncOk);
    // A universal command sent before enter gets no reply, and the board then counts the sketch as
    // hung.
    EXPECT_TRUE(host.exchange(RawHost::universal(0x28, 0x01, 0x00), 3).empty());
    EXPECT_TRUE(rig.board().sketchHung());
    // Once hung, even a sync is not answered.
    EXPECT_TRUE(host.exchange({0x30, 0x20}, 2).empty());
    host.close();
    // Only the auto reset from reopening the port clears the hang.
    ASSERT_TRUE(host.openAndWait());
    EXPECT_FALSE(rig.board().sketchHung());
    EXPECT_EQ(host.exchange({0x30, 0x20}, 2), InSyncOk);
}

TEST(ArduinoBoard, AnSpiCommandAfterLeaveHangsTheSketch)
{
    ArduinoRig rig;
    RawHost host(rig);
    ASSERT_TRUE(host.openAndWait());
    ASSERT_TRUE(host.startProgramming());
    ASSERT_EQ(host.exchange({0x51, 0x20}, 2), InSyncOk);
    // Load address does not use SPI, so after leave it still gets a normal reply.
    EXPECT_TRUE(host.exchange({0x55, 0x00, 0x00, 0x20}, 2) == InSyncOk) << "load address is no SPI";
    // Read page replies with in-sync and then nothing more, and the sketch is hung from then on.
    EXPECT_EQ(host.exchange({0x74, 0x00, 0x02, 'F', 0x20}, 4), Bytes{0x14}) << "in sync, then stuck in SPI";
    EXPECT_TRUE(rig.board().sketchHung());
}

TEST(ArduinoBoard, TheReceiveBufferHolds63BytesAndLosesTheRest)
{
    ArduinoRig rig;
    RawHost host(rig);
    ASSERT_TRUE(host.openAndWait());
    ASSERT_EQ(host.exchange({0x30, 0x20}, 2), InSyncOk);
    ASSERT_EQ(host.exchange(RawHost::setDevice(), 2), InSyncOk);
    // Enter, then 40 syncs at once: they arrive during the 70 ms in which the sketch reads nothing.
    Bytes burst = {0x50, 0x20};
    for (int i = 0; i < 40; ++i)
        burst.insert(burst.end(), {0x30, 0x20});
    ASSERT_TRUE(host.send(burst));
    // Waits up to 500 ms for all 82 possible reply bytes, but only 64 arrive.
    const auto replies = host.receive(2 + 80, 500);
    // The enter's end byte and 62 more fit: enter and 31 syncs are answered.
    EXPECT_EQ(replies.size(), 2u + 62u);
    // 80 sync bytes minus the 62 kept leaves 18 lost.
    EXPECT_EQ(rig.board().stats().lostBufferFull, 18u);
    EXPECT_EQ(rig.board().stats().mostBytesWaiting, 63u);
}

TEST(ArduinoBoard, OneUniversalAtATimeTakesAbout7MsAt1MsLatency)
{
    ArduinoRig rig(withLatency(1));
    RawHost host(rig);
    ASSERT_TRUE(host.openAndWait());
    ASSERT_TRUE(host.startProgramming());
    const std::int64_t start = rig.clock.nowUs();
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(host.instruction(0x28, 0x01, 0x00), 0x52);
    // The mean over 10 universals, each sent only after the previous reply came in.
    const double each = double(rig.clock.nowUs() - start) / 10;
    // 1 ms out, 6 bytes in, 3 bytes out, 1 ms back (the SPI transaction runs while the end
    // byte is still on the line).
    EXPECT_NEAR(each, 1000 + 9 * 520.8 + 1000, 150);
}

TEST(ArduinoBoard, PipelinedUniversalsGoAtTheLineSpeed)
{
    ArduinoRig rig(withLatency(16));
    RawHost host(rig);
    ASSERT_TRUE(host.openAndWait());
    ASSERT_TRUE(host.startProgramming());
    // Ten 6-byte universals back to back make 60 bytes, each answered by 3 bytes, 30 in all.
    Bytes burst;
    for (int i = 0; i < 10; ++i) {
        const auto command = RawHost::universal(0x28, 0x01, 0x00);
        burst.insert(burst.end(), command.begin(), command.end());
    }
    const std::int64_t start = rig.clock.nowUs();
    const auto replies = host.exchange(burst, 30);
    ASSERT_EQ(replies.size(), 30u);
    // Reply byte 28 is the middle byte of the last 3-byte reply, the signature byte read at 100H.
    EXPECT_EQ(replies[28], 0x52);
    // The latency is paid once: 1 ms, 60 bytes in, the last reply, 16 ms.
    EXPECT_NEAR(double(rig.clock.nowUs() - start), 1000 + 60 * 520.8 + 3 * 520.8 + 16000, 400);
    // The sketch keeps up with the line, so none of the 60 bytes overflows the 63-byte buffer.
    EXPECT_EQ(rig.board().stats().lostBufferFull, 0u);
}

TEST(ArduinoBoard, AHostAtAnotherSpeedGetsNothing)
{
    ArduinoRig rig;
    RawHost host(rig);
    // Opening at 9600 baud, while the board runs at 19200, garbles each byte on the line.
    ASSERT_TRUE(host.openAndWait(9600));
    EXPECT_TRUE(host.exchange({0x30, 0x20}, 2).empty());
    EXPECT_EQ(rig.board().stats().lostOnLine, 2u);
}

TEST(ArduinoBoardFault, NoSketchNeverAnswers)
{
    ArduinoRig rig(withFault("no-sketch"));
    RawHost host(rig);
    ASSERT_TRUE(host.openAndWait());
    // Waits 2000 ms for the sync, after the auto reset has already been waited out.
    EXPECT_TRUE(host.exchange({0x30, 0x20}, 2, 2000).empty());
    // No command was ever handled.
    EXPECT_EQ(rig.board().stats().commands, 0u);
}

TEST(ArduinoBoardFault, NoChipGivesNoEcho)
{
    ArduinoRig rig(withFault("nochip"));
    RawHost host(rig);
    ASSERT_TRUE(host.openAndWait());
    ASSERT_TRUE(host.startProgramming());
    // With no chip fitted, Programming Enable reads back FFH and gives no 69H echo.
    EXPECT_EQ(host.instruction(0xAC, 0x53, 0x00), 0xFF);
}

TEST(ArduinoBoardFault, HangUpClosesTheTty)
{
    // The board hangs up once it has answered two commands.
    ArduinoRig rig(withFault("hangup-after=2"));
    RawHost host(rig);
    ASSERT_TRUE(host.openAndWait());
    EXPECT_EQ(host.exchange({0x30, 0x20}, 2), InSyncOk);
    EXPECT_EQ(host.exchange({0x30, 0x20}, 2), InSyncOk);
    // The third sync gets no reply because the pseudo-terminal has been unplugged.
    EXPECT_TRUE(host.exchange({0x30, 0x20}, 2).empty());
    EXPECT_TRUE(rig.pty.unplugged());
    EXPECT_TRUE(rig.channel.failed());
    EXPECT_FALSE(QFileInfo(QString::fromStdString(rig.path())).exists()) << "the tty node went away";
}

TEST(ArduinoBoardFault, ADroppedByteLeavesTheSketchOutOfStep)
{
    // The third byte received is dropped: the sync uses bytes 1 and 2, so the 41H of the next
    // command is the one lost.
    ArduinoRig rig(withFault("drop-byte=3"));
    RawHost host(rig);
    ASSERT_TRUE(host.openAndWait());
    EXPECT_EQ(host.exchange({0x30, 0x20}, 2), InSyncOk);
    // 41 81 20 loses its 41: 81 is an unknown command and 20 its end byte.
    EXPECT_EQ(host.exchange({0x41, 0x81, 0x20}, 3, 300), Bytes{0x12});
}

TEST(ArduinoFaultText, ParsesBoardAndChipFaults)
{
    // Board faults are stored in the board field and chip faults in the chip field of the parse
    // result.
    EXPECT_EQ(parseArduinoSimFault("no-sketch")->board.kind, ArduinoFault::Kind::NoSketch);
    EXPECT_EQ(parseArduinoSimFault("hangup-after=12")->board.value, 12);
    EXPECT_EQ(parseArduinoSimFault("drop-byte=5")->board.kind, ArduinoFault::Kind::DropByte);
    EXPECT_EQ(parseArduinoSimFault("nochip")->chip.kind, SimFault::Kind::NoChip);
    // Empty text parses to no fault rather than to a failure.
    EXPECT_EQ(parseArduinoSimFault("")->board.kind, ArduinoFault::Kind::None);
    // A drop-byte count of 0, a value that is not a number, and an unknown name each make the
    // parse fail.
    EXPECT_FALSE(parseArduinoSimFault("drop-byte=0"));
    EXPECT_FALSE(parseArduinoSimFault("hangup-after=x"));
    EXPECT_FALSE(parseArduinoSimFault("smoke"));
}

} // namespace
} // namespace vesk::test
