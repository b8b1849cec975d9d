// The property every HEX text must keep, shared by the fuzz target and the
// corpus replay test: loaded and downloaded into the simulated AT89S52, a text
// that is no sound HEX file, or holds no data, leaves the chip as it was; any
// other is erased once and programmed row by row, and the chip then holds
// exactly what the rows say, or the download failed at the first row the flash
// could not take.
#pragma once

#include <string>
#include <string_view>

namespace vesk::fuzz {

// Returns what is wrong, or "" when the property holds.
std::string checkHexLoad(std::string_view text);

} // namespace vesk::fuzz
