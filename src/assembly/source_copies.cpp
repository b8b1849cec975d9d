/*
 * Derives the "HEX File" and "Listing File" copy paths from the source's folder and base name.
 * Each copy is replaced by deleting the old one first, and failures of the folder creation and the
 * deletion are ignored through error codes.
 */
#include "source_copies.h"

#include "platform/files.h"

namespace vesk {

namespace fs = std::filesystem;

namespace {

std::string baseName(const fs::path& source)
{
    const auto name = source.filename().string();
    // The name is cut at its first dot, so "prog.v2.asm" gives "prog"; a name without a dot gives
    // "", and its copy becomes ".HEX".
    const auto dot = name.find('.');
    return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

void replaceCopy(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    fs::remove(to, ec);
    copyWithoutOverwrite(from, to);
}

} // namespace

fs::path hexCopyPath(const fs::path& source)
{
    return source.parent_path() / "HEX File" / (baseName(source) + ".HEX");
}

fs::path listingCopyPath(const fs::path& source)
{
    return source.parent_path() / "Listing File" / (baseName(source) + ".LST");
}

void copyBesideSource(const fs::path& source, const fs::path& hexFile, const fs::path& listingFile)
{
    replaceCopy(hexFile, hexCopyPath(source));
    replaceCopy(listingFile, listingCopyPath(source));
}

} // namespace vesk
