// The property every listing must keep, shared by the fuzz target and the
// corpus replay test: every error line gives exactly one entry, in order,
// carrying the number of the nearest numbered line at or above it, and the
// station can show every entry.
#pragma once

#include <string>
#include <string_view>

namespace vesk::fuzz {

// Returns what is wrong, or "" when the property holds.
std::string checkListingScan(std::string_view listing);

} // namespace vesk::fuzz
