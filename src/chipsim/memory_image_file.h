#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vesk {

// The chip's code memory kept as a raw file of exactly its size, so a simulated chip keeps
// its program from one run to the next like a real one.

// Reads file into image (image.size() bytes). A missing file, or one of another size, is
// replaced by an erased image (all 0xFF) written to disk. False with a reason on I/O errors.
bool loadOrCreateImage(const std::filesystem::path& file, std::vector<std::uint8_t>& image,
                       std::string* error);

// Writes image to file through a temporary beside it, so a failed write leaves the old file.
bool saveImage(const std::filesystem::path& file, const std::vector<std::uint8_t>& image,
               std::string* error);

} // namespace vesk
