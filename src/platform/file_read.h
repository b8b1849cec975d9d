#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace vesk {

// The most the station reads of each kind of user file.
inline constexpr std::uintmax_t HexFileLimit = std::uintmax_t(1) << 20;
inline constexpr std::uintmax_t SourceFileLimit = std::uintmax_t(64) << 20;
// A listing repeats every source line with its address and code, and adds the errors.
inline constexpr std::uintmax_t ListingFileLimit = 4 * SourceFileLimit;

struct FileRules {
    std::uintmax_t sizeLimit = HexFileLimit;
    bool followLinks = true;         // false: a symbolic link is refused
    std::optional<uid_t> owner;      // set: a file of another owner is refused
};

// Reads a whole regular file of at most rules.sizeLimit bytes. Folders, FIFOs,
// devices and sockets are refused without being read or waited on, a file over
// the limit before any of it is read; every check is made on the descriptor that
// is read, so the name cannot be swapped in between. Nothing, and error set to
// the reason for the user (Indonesian where the station words it, else the
// platform's), when the file is refused or cannot be read.
std::optional<std::string> readFileBounded(const std::filesystem::path& path, const FileRules& rules,
                                           std::string* error);
// The same for a user's file, whose name may be a link: at most sizeLimit bytes.
std::optional<std::string> readFileBounded(const std::filesystem::path& path, std::uintmax_t sizeLimit,
                                           std::string* error);

} // namespace vesk
