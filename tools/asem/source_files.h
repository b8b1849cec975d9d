// Source files read whole and kept for all passes, and the search for the
// file an $INCLUDE names.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::asem {

// A source file taking part in the assembly; its lines are read anew in
// every pass (see LineReader).
struct SourceFile {
    std::string displayName; // as used in messages
    std::filesystem::path path;
    std::string identity;    // canonical path, to notice a file including itself
};

// Finds `name` in `dir`, matching the file name without regard to case when
// there is no exact match (sources written for case-blind systems).
std::optional<std::filesystem::path> findInDirectory(const std::filesystem::path& dir,
                                                     const std::filesystem::path& name);

class SourceFiles {
public:
    explicit SourceFiles(std::vector<std::filesystem::path> includeDirs);

    // The main source; nullptr when it cannot be read.
    const SourceFile* openMain(const std::filesystem::path& path);
    // An included file, looked up beside `from`, then in the include
    // directories, then in the current directory; nullptr when not found.
    const SourceFile* openInclude(const std::string& name, const SourceFile& from);

private:
    const SourceFile* load(const std::filesystem::path& path, std::string displayName);

    std::vector<std::filesystem::path> includeDirs_;
    std::map<std::string, std::unique_ptr<SourceFile>> files_;
};

} // namespace vesk::asem
