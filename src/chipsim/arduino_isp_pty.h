#pragma once
#include "chipsim/arduino_isp_board.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vesk {

// The simulated Arduino-as-ISP board behind a pseudo-terminal: its slave side (/dev/pts/N)
// is a tty that a serial port client opens like a USB serial port (/dev/ttyACM0).
//
// The board notices the port being opened and closed by the master's hang-up state, takes
// the bytes the host wrote, and writes the board's replies when they are due. Times are the
// host's, in microseconds: the caller says what time it is (real time in the tool, model time
// in tests); nothing here sleeps, and the only waits are poll() for bytes the host has
// already written.
class ArduinoIspPty {
public:
    explicit ArduinoIspPty(const ArduinoIspBoardSettings& settings = {});
    ~ArduinoIspPty();
    ArduinoIspPty(const ArduinoIspPty&) = delete;
    ArduinoIspPty& operator=(const ArduinoIspPty&) = delete;

    // Creates the pseudo-terminal. False with the system's reason when it cannot.
    bool start(std::string* error = nullptr);
    // The tty the host opens, e.g. "/dev/pts/5".
    const std::string& portPath() const { return path_; }
    ArduinoIspBoard& board() { return board_; }
    int masterFd() const { return master_; }

    // Takes what the host has written so far, without waiting, after noticing an opening
    // or closing of the port; all of it happened at nowUs.
    void takeInput(std::int64_t nowUs);
    // Waits (poll, at most realGuardMs of real time) until bytesFromHost() reaches total.
    bool takeInputUntil(std::uint64_t total, std::int64_t nowUs, int realGuardMs);
    // Writes every byte due at the host by nowUs; pulls the plug when the hang-up is due.
    void deliver(std::int64_t nowUs);
    // The next time deliver() has something to do.
    std::optional<std::int64_t> nextEventUs() const;
    // Bytes are waiting to be written into the master (the host is not reading).
    bool writePending() const { return !unwritten_.empty(); }

    // The USB cable comes out: the master closes, the tty hangs up and its node goes away.
    void unplug();
    bool unplugged() const { return unplugged_; }
    bool hostConnected() const { return connected_; }
    std::uint64_t bytesFromHost() const { return fromHost_; }
    std::uint64_t bytesToHost() const { return toHost_; }

private:
    bool speedMatches() const;
    void flushUnwritten();

    ArduinoIspBoard board_;
    int master_ = -1;
    std::string path_;
    bool connected_ = false;
    bool unplugged_ = false;
    std::uint64_t fromHost_ = 0;
    std::uint64_t toHost_ = 0;
    std::vector<std::uint8_t> unwritten_;
};

} // namespace vesk
