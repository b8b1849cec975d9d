#pragma once
#include <string_view>

namespace vesk {

// What the station says about a download, in the windows and on the command line.
// The HEX text is not a sound HEX file; the chip is not touched.
inline constexpr std::string_view ErrorFileText = "Error File";

} // namespace vesk
