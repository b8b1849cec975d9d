/*
 * Defines the two process-wide installation globals, both starting at zero: driver not missing,
 * and tick zero.
 */
#include "driver_state.h"

namespace vesk {

std::uint8_t DriverMissing = 0;
std::int32_t InstallTick = 0;

} // namespace vesk
