#include "memory_image_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace vesk {
namespace {

bool fail(std::string* error, const std::string& what, const std::filesystem::path& file)
{
    if (error)
        *error = what + " " + file.string() + ": " + std::strerror(errno);
    return false;
}

} // namespace

bool loadOrCreateImage(const std::filesystem::path& file, std::vector<std::uint8_t>& image,
                       std::string* error)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && size == image.size()) {
        std::ifstream in(file, std::ios::binary);
        if (in.read(reinterpret_cast<char*>(image.data()), std::streamsize(image.size())))
            return true;
        return fail(error, "cannot read", file);
    }
    std::fill(image.begin(), image.end(), 0xFF);
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    return saveImage(file, image, error);
}

bool saveImage(const std::filesystem::path& file, const std::vector<std::uint8_t>& image,
               std::string* error)
{
    auto temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size())))
            return fail(error, "cannot write", temporary);
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        if (error)
            *error = "cannot replace " + file.string() + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace vesk
