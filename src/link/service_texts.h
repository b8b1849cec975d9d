#pragma once
#include <string_view>

namespace vesk {

// What the station says about the chip services, in the windows and on the
// command line.
inline constexpr std::string_view NoAnswerText = "Komunikasi Gagal. Micro Controller tidak Mersepon.";
inline constexpr std::string_view EraseDoneText = "Penghapusan ROM Selesai !.";
// Followed by the chip type.
inline constexpr std::string_view ChipTypePrefix = "Type MCU : ";
// The blank check's result, then the address it stopped at after AddressPrefix.
inline constexpr std::string_view BlankText = "Memory masih Kosong.";
inline constexpr std::string_view NotBlankText = "Memory masih terisi Program.";
constexpr std::string_view blankCheckText(bool blank) { return blank ? BlankText : NotBlankText; }
inline constexpr std::string_view AddressPrefix = "Alamat : ";
// The memory table's first column, over the rows' addresses.
inline constexpr std::string_view AddressColumnTitle = " Address";

// The services by name: the services panel's group and buttons, the frame's
// "Layanan" menu and the editor windows' "Layanan MCU" menu.
inline constexpr std::string_view ServicesTitle = "Layanan MCU";
inline constexpr std::string_view EraseServiceName = "Hapus ROM";
inline constexpr std::string_view ReadServiceName = "Baca ROM";
inline constexpr std::string_view BlankCheckServiceName = "Cek Blank Data";
inline constexpr std::string_view IdentifyServiceName = "Cek Type MCU";

} // namespace vesk
