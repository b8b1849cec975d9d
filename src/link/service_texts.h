#pragma once
#include <string_view>

namespace vesk {

// What the station says about the chip services, in the windows and on the
// command line.
inline constexpr std::string_view NoAnswerText = "Komunikasi Gagal. Micro Controller tidak Mersepon.";
inline constexpr std::string_view EraseDoneText = "Penghapusan ROM Selesai !.";
// Followed by the chip type.
inline constexpr std::string_view ChipTypePrefix = "Type MCU : ";

} // namespace vesk
