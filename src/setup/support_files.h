#pragma once
#include <QString>

#include <filesystem>
#include <string>
#include <vector>

namespace vesk {

// The six files shipped beside the program under the station's own names, in the
// order start-up checks them.
inline constexpr const char* AccessRuleSupportFile = "Veskio.sys";   // the port access rule
inline constexpr const char* LoaderSupportFile = "Veskdrive.sys";    // the loaddrv helper
inline constexpr const char* AssemblerSupportFile = "Veskcfg.sys";   // the asem assembler
inline constexpr const char* SupportFiles[] = {
    AccessRuleSupportFile, LoaderSupportFile, AssemblerSupportFile, "veskasic.set", "veskhxic.set", "vesklsic.set",
};

// The names of the support files that dir lacks, in the order of the check.
std::vector<std::string> missingSupportFiles(const std::filesystem::path& dir);

// What the user is told about a missing support file.
QString missingSupportFileMessage(const std::string& name);

} // namespace vesk
