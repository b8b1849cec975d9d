#pragma once
#include <cstdint>

namespace vesk {

// 1 while the parallel port cannot be opened and claimed, so the port driver
// installation has to run; 0 once the port is usable (or simulated).
extern std::uint8_t DriverMissing;

// Ticks of the installation window's timer in the current attempt.
extern std::int32_t InstallTick;

} // namespace vesk
