#pragma once
#include <cstdint>
#include <vector>

namespace vesk {

// Every wait of the system goes through a Clock, so tests and the simulator can
// run in model time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual void sleepMs(int ms) = 0;
    virtual std::int64_t nowUs() const = 0;
};

// Real time: a steady clock and real sleeps.
class SteadyClock final : public Clock {
public:
    void sleepMs(int ms) override;
    std::int64_t nowUs() const override;
};

// Model time: advanced by sleeps and by whoever models a cost (port accesses,
// chip cycles). Records the recent sleeps so tests can assert the waits that
// happened; a program running for days keeps only the last few.
// With realSleeps the sleeps also pass in real time, so a user watching the
// simulated chip sees the pauses.
class ModelClock final : public Clock {
public:
    // At least this many of the latest sleeps stay recorded.
    static constexpr std::size_t RecordedSleeps = 1024;

    explicit ModelClock(bool realSleeps = false) : realSleeps_(realSleeps) {}
    void sleepMs(int ms) override;
    std::int64_t nowUs() const override { return nowUs_; }
    void advanceUs(std::int64_t us) { nowUs_ += us; }
    // The recorded sleeps, oldest first.
    const std::vector<int>& sleeps() const { return sleeps_; }
    void clearSleeps() { sleeps_.clear(); }

private:
    bool realSleeps_;
    std::int64_t nowUs_ = 0;
    std::vector<int> sleeps_;
};

} // namespace vesk
