#pragma once
#include <filesystem>

namespace vesk {

// The file-type icons: support file beside the program -> name in the install directory.
struct IconFile {
    const char* supportName;
    const char* installedName;
};
inline constexpr IconFile SourceIcon = {"veskasic.set", "Veskatra.ico"};
inline constexpr IconFile HexIcon = {"veskhxic.set", "veskhex.ico"};
inline constexpr IconFile ListingIcon = {"vesklsic.set", "Vesklst.ico"};

// The assembler's working name in the install directory.
inline constexpr const char* InstalledAssembler = "asem";

// Deletes the installed icons (whatever the case of their names), so the copies
// that follow are fresh at every start. Failures are ignored.
void deleteInstalledIcons(const std::filesystem::path& installDir);

// Copies the icons from beside the program unless they are there. Failures are ignored.
void copyIcons(const std::filesystem::path& supportDir, const std::filesystem::path& installDir);

// Copies the assembler from beside the program and makes it runnable. An
// installed assembler that differs from the shipped one is replaced first, so an
// upgrade never keeps running a stale one. Failures are ignored.
void installAssembler(const std::filesystem::path& supportDir, const std::filesystem::path& installDir);

} // namespace vesk
