#include "clock.h"

#include <chrono>
#include <thread>

namespace vesk {

void SteadyClock::sleepMs(int ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::int64_t SteadyClock::nowUs() const
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void ModelClock::sleepMs(int ms)
{
    // Dropping the older half at once keeps the cost of a sleep constant.
    if (sleeps_.size() == 2 * RecordedSleeps)
        sleeps_.erase(sleeps_.begin(), sleeps_.begin() + RecordedSleeps);
    sleeps_.push_back(ms);
    if (ms <= 0)
        return;
    nowUs_ += std::int64_t(ms) * 1000;
    if (realSleeps_)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace vesk
