#include "install_directory.h"

#include "platform/files.h"
#include "support_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace vesk {

namespace fs = std::filesystem;

namespace {

bool sameContents(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec)
        return false;
    std::ifstream first(a, std::ios::binary), second(b, std::ios::binary);
    return first && second
        && std::equal(std::istreambuf_iterator<char>(first), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(second));
}

} // namespace

void deleteInstalledIcons(const fs::path& installDir)
{
    for (const IconFile& icon : {HexIcon, ListingIcon, SourceIcon}) {
        std::error_code ec;
        fs::remove(findIgnoringCase(installDir, icon.installedName), ec);
    }
}

void copyIcons(const fs::path& supportDir, const fs::path& installDir)
{
    for (const IconFile& icon : {SourceIcon, HexIcon, ListingIcon})
        copyWithoutOverwrite(findIgnoringCase(supportDir, icon.supportName),
                             findIgnoringCase(installDir, icon.installedName));
}

void installAssembler(const fs::path& supportDir, const fs::path& installDir)
{
    const fs::path shipped = findIgnoringCase(supportDir, AssemblerSupportFile);
    const fs::path installed = findIgnoringCase(installDir, InstalledAssembler);
    std::error_code ec;
    if (fs::exists(shipped, ec) && fs::exists(installed, ec) && !sameContents(shipped, installed))
        fs::remove(installed, ec);
    copyWithoutOverwrite(shipped, installed);
    if (fs::exists(installed, ec))
        fs::permissions(installed, fs::perms::owner_all, fs::perm_options::replace, ec);
}

} // namespace vesk
