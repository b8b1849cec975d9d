#pragma once
// A simulated Arduino-as-ISP board behind a pseudo-terminal, and a real Qt serial port on
// its tty, run in model time: the host's clock is `clock`.
#include "chipsim/model_time_serial.h"
#include "platform/qt_serial_channel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace vesk::test {

struct ArduinoRig {
    explicit ArduinoRig(const ArduinoIspBoardSettings& settings = {})
        : pty(settings)
    {
        std::string error;
        started = pty.start(&error);
        EXPECT_TRUE(started) << error;
    }

    ArduinoIspBoard& board() { return pty.board(); }
    SimulatedChip& chip() { return pty.board().chip(); }
    const std::string& path() const { return pty.portPath(); }
    double seconds() const { return double(clock.nowUs()) / 1e6; }

    ModelClock clock;
    ArduinoIspPty pty;
    QtSerialChannel port;
    ModelTimeSerialChannel channel{port, pty, clock};
    bool started = false;
};

// Commands the host must never send: read signature, program page, chip erase; and no SPI
// outside programming mode (the sketch would hang); never more than its receive buffer.
inline void expectNoSketchTrap(ArduinoIspBoard& board)
{
    const auto& counts = board.commandCounts();
    EXPECT_EQ(counts[0x75], 0u);
    EXPECT_EQ(counts[0x64], 0u);
    EXPECT_EQ(counts[0x52], 0u);
    EXPECT_EQ(board.stats().hangs, 0u);
    EXPECT_EQ(board.stats().lostBufferFull, 0u);
    EXPECT_LE(board.stats().mostBytesWaiting, 63u);
}

// Raw STK500 bytes through the rig's port, for tests of the board itself.
struct RawHost {
    explicit RawHost(ArduinoRig& rig)
        : rig(rig)
    {
    }

    bool open(int baud = 19200) { return rig.channel.open(rig.path(), baud) == SerialChannel::OpenResult::Ok; }
    // Opens and waits out the auto-reset.
    bool openAndWait(int baud = 19200)
    {
        if (!open(baud))
            return false;
        rig.clock.sleepMs(2000);
        return true;
    }
    void close() { rig.channel.close(); }

    bool send(const std::vector<std::uint8_t>& bytes) { return rig.channel.write(bytes.data(), bytes.size()); }
    // Up to count bytes, waiting at most timeoutMs of model time in all.
    std::vector<std::uint8_t> receive(std::size_t count, int timeoutMs = 1000)
    {
        const std::int64_t deadline = rig.clock.nowUs() + std::int64_t(timeoutMs) * 1000;
        while (pending.size() < count) {
            const std::int64_t left = deadline - rig.clock.nowUs();
            if (left <= 0 || !rig.channel.waitForReadyRead(int((left + 999) / 1000)))
                break;
            const auto bytes = rig.channel.readAvailable();
            pending.insert(pending.end(), bytes.begin(), bytes.end());
        }
        const std::size_t n = std::min(count, pending.size());
        std::vector<std::uint8_t> out(pending.begin(), pending.begin() + std::ptrdiff_t(n));
        pending.erase(pending.begin(), pending.begin() + std::ptrdiff_t(n));
        return out;
    }
    std::vector<std::uint8_t> exchange(const std::vector<std::uint8_t>& bytes, std::size_t replyBytes,
                                       int timeoutMs = 1000)
    {
        if (!send(bytes))
            return {};
        return receive(replyBytes, timeoutMs);
    }

    // set device (E1H: RST active high) and enter programming mode.
    static std::vector<std::uint8_t> setDevice(std::uint8_t code = 0xE1)
    {
        return {0x42, code, 0, 0, 1, 1, 1, 1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0, 0, 0, 0, 0x20, 0x00, 0x20};
    }
    static std::vector<std::uint8_t> universal(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d = 0)
    {
        return {0x56, a, b, c, d, 0x20};
    }
    // Sync, set device, enter: true when each got 14 10.
    bool startProgramming(std::uint8_t deviceCode = 0xE1)
    {
        using Bytes = std::vector<std::uint8_t>;
        return exchange({0x30, 0x20}, 2) == Bytes{0x14, 0x10} && exchange(setDevice(deviceCode), 2) == Bytes{0x14, 0x10} &&
               exchange({0x50, 0x20}, 2) == Bytes{0x14, 0x10};
    }
    // A universal command's reply byte, or -1 when the reply was not 14 r 10.
    int instruction(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d = 0)
    {
        const auto reply = exchange(universal(a, b, c, d), 3);
        if (reply.size() != 3 || reply[0] != 0x14 || reply[2] != 0x10)
            return -1;
        return reply[1];
    }

    ArduinoRig& rig;
    std::vector<std::uint8_t> pending;
};

} // namespace vesk::test
