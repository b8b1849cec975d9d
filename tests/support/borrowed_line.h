#pragma once
// A serial entry's line made of a test's own channel and clock (a simulated board behind
// a pseudo-terminal, in model time), which outlive the programmer that borrows them.
#include "programmers/programmer_entries.h"

namespace vesk::test {

class BorrowedClock final : public Clock {
public:
    explicit BorrowedClock(Clock& clock) : clock_(clock) {}
    void sleepMs(int ms) override { clock_.sleepMs(ms); }
    std::int64_t nowUs() const override { return clock_.nowUs(); }

private:
    Clock& clock_;
};

class BorrowedChannel final : public SerialChannel {
public:
    explicit BorrowedChannel(SerialChannel& channel) : channel_(channel) {}
    OpenResult open(const std::string& port, int baud) override { return channel_.open(port, baud); }
    void close() override { channel_.close(); }
    bool isOpen() const override { return channel_.isOpen(); }
    bool write(const std::uint8_t* data, std::size_t size) override { return channel_.write(data, size); }
    std::vector<std::uint8_t> readAvailable() override { return channel_.readAvailable(); }
    bool waitForReadyRead(int timeoutMs) override { return channel_.waitForReadyRead(timeoutMs); }
    bool failed() const override { return channel_.failed(); }

private:
    SerialChannel& channel_;
};

inline SerialLine borrowedLine(SerialChannel& channel, Clock& clock)
{
    return {std::make_unique<BorrowedClock>(clock), std::make_unique<BorrowedChannel>(channel)};
}

} // namespace vesk::test
