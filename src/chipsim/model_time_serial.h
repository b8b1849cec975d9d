#pragma once
#include "chipsim/arduino_isp_pty.h"
#include "platform/clock.h"
#include "platform/serial_channel.h"

#include <deque>

namespace vesk {

// Runs a host's serial port against the simulated board in model time, in one thread.
//
// The bytes really travel through the pseudo-terminal: `port` (a QtSerialChannel in tests)
// has the pty's slave open. Only time is modelled: the host's clock is `clock`, which the
// host also sleeps on. A write is timestamped with the clock's time, and returns once the
// board has taken the bytes from the master; a wait for bytes moves the clock to the time
// the next byte arrives at the host (or to the end of the wait when none comes in time),
// lets the board write it, and returns once the port has it. The only real waits are for
// bytes already on their way through the pty, so they end as soon as the kernel passes them.
class ModelTimeSerialChannel final : public SerialChannel {
public:
    ModelTimeSerialChannel(SerialChannel& port, ArduinoIspPty& board, ModelClock& clock, int realGuardMs = 5000);

    OpenResult open(const std::string& port, int baud) override;
    void close() override;
    bool isOpen() const override { return port_.isOpen(); }
    bool write(const std::uint8_t* data, std::size_t size) override;
    std::vector<std::uint8_t> readAvailable() override;
    bool waitForReadyRead(int timeoutMs) override;
    bool failed() const override { return port_.failed(); }

    // Every byte the host wrote, in order (tests look for commands the host must not send).
    const std::vector<std::uint8_t>& sentLog() const { return sentLog_; }

private:
    bool pullFromPort();
    void advanceTo(std::int64_t us);

    SerialChannel& port_;
    ArduinoIspPty& board_;
    ModelClock& clock_;
    int realGuardMs_;
    std::uint64_t received_ = 0; // bytes the port has handed over since it opened
    std::uint64_t deliveredBase_ = 0;
    std::deque<std::uint8_t> buffer_;
    std::vector<std::uint8_t> sentLog_;
};

} // namespace vesk
