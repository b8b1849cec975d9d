#pragma once
#include <filesystem>

namespace vesk {

// File names of the station are compared without letter case: finds the entry of
// dir whose name equals name ignoring case (the exact spelling first), or returns
// dir/name unchanged when there is none, so new files keep the spelling given.
std::filesystem::path findIgnoringCase(const std::filesystem::path& dir, const std::string& name);

// Copies from to to unless to already exists; false when nothing was copied.
bool copyWithoutOverwrite(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace vesk
