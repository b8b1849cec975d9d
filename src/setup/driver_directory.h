#pragma once
#include <filesystem>

namespace vesk {

// Working names of the loader and the access rule in the driver directory.
inline constexpr const char* LoaderFile = "loaddrv";
inline constexpr const char* AccessRuleFile = "giveio.rules";

// Creates the driver directory (private to the user) and copies the loader and
// the access rule from beside the program unless they are there. Failures are
// ignored: the installation then fails its open test and tries again.
void prepareDriverDirectory(const std::filesystem::path& supportDir, const std::filesystem::path& driverDir);

} // namespace vesk
