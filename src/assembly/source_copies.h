#pragma once
#include <filesystem>

namespace vesk {

// Where a build keeps its results beside the source F/B.ext (B = the file name up
// to its first '.', empty when it has none): F/HEX File/B.HEX and F/Listing File/B.LST.
std::filesystem::path hexCopyPath(const std::filesystem::path& source);
std::filesystem::path listingCopyPath(const std::filesystem::path& source);

// Replaces both copies beside the source by the given build outputs: the folders
// are created when missing, an old copy is deleted first, and a missing output
// leaves no copy. Failures are ignored one by one: the copies are a convenience.
void copyBesideSource(const std::filesystem::path& source, const std::filesystem::path& hexFile,
                      const std::filesystem::path& listingFile);

} // namespace vesk
