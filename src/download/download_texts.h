#pragma once
#include <string_view>

namespace vesk {

// What the station says about a download, in the windows and on the command line.
// The HEX text is not a sound HEX file; the chip is not touched.
inline constexpr std::string_view ErrorFileText = "Error File";

// The progress dialog's one button: it cancels while the download runs and
// dismisses the dialog once the download has ended. The station's other
// windows close with the same "Selesai".
inline constexpr std::string_view CancelButtonText = "BATAL";
inline constexpr std::string_view DoneButtonText = "Selesai";

} // namespace vesk
