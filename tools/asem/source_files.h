// Source files read whole, once, and kept for all passes, and the search for
// the file an $INCLUDE names.
#pragma once

#include "source_text.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::asem {

// A source file taking part in the assembly.
struct SourceFile {
    std::string displayName; // as used in messages
    std::filesystem::path path;
    std::string identity;    // canonical path, to notice a file including itself
    SourceText text;         // the whole file
    bool loneCr = false;     // some line ends with a CR alone
};

// Sources larger than this are refused, so memory stays bounded.
inline constexpr std::size_t kMaxSourceSize = 64u << 20;

// Reads a whole source file. Refuses what is not a regular file (a folder,
// FIFO or device) and files over kMaxSourceSize; `problem` then says why.
std::optional<SourceText> readSourceFile(const std::filesystem::path& path, std::string& problem);

// Finds `name` in `dir`, matching the file name without regard to case when
// there is no exact match (sources written for case-blind systems).
std::optional<std::filesystem::path> findInDirectory(const std::filesystem::path& dir,
                                                     const std::filesystem::path& name);

class SourceFiles {
public:
    explicit SourceFiles(std::vector<std::filesystem::path> includeDirs);

    // The main source; nullptr with `problem` set when it cannot be read.
    const SourceFile* openMain(const std::filesystem::path& path, std::string& problem);
    // An included file, looked up beside `from`, then in the include
    // directories, then in the current directory; nullptr when not found.
    const SourceFile* openInclude(const std::string& name, const SourceFile& from);
    // Every file read so far.
    std::vector<std::filesystem::path> paths() const;

private:
    const SourceFile* load(const std::filesystem::path& path, std::string displayName, std::string& problem);

    std::vector<std::filesystem::path> includeDirs_;
    std::map<std::string, std::unique_ptr<SourceFile>> files_;
};

} // namespace vesk::asem
