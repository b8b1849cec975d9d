#pragma once
#include <string>
#include <string_view>

namespace vesk {

// What the station says about a build, in the build result dialog and on the
// command line.

// The build's name: the command in the toolbar and the editor windows' menu,
// and the status while it runs.
inline constexpr std::string_view CompileText = "Compile";

inline constexpr std::string_view BuildSucceededText = "Compail Berhasil";
inline constexpr std::string_view AssemblerNotStartedText = "Assembler tidak dapat dijalankan.";
inline constexpr std::string_view NoListingText = "Assembler berhenti tanpa Listing.";
inline constexpr std::string_view NoHexText = "Assembler berhenti tanpa File HEX.";

// "Di temukan 3 Kesalahan."
inline std::string errorCountText(std::size_t count)
{
    return "Di temukan " + std::to_string(count) + " Kesalahan.";
}

} // namespace vesk
