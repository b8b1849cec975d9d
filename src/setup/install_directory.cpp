/*
 * Keeps the install directory's icons and assembler in step with the support files beside the
 * program. Icons are deleted and later copied back, and the assembler is replaced when its bytes
 * differ from the shipped one, then made runnable by its owner. Every name is looked up with
 * findIgnoringCase, so a different letter case on disk still matches. Each filesystem error goes
 * into a local error_code and is dropped.
 */
#include "install_directory.h"

#include "platform/file_read.h"
#include "platform/files.h"
#include "support_files.h"

namespace vesk {

namespace fs = std::filesystem;

namespace {

// Far above any assembler we ship; an entry that is no such file counts as different.
constexpr std::uintmax_t ProgramFileLimit = std::uintmax_t(64) << 20;

// Reads both files whole, each bounded by ProgramFileLimit, and compares their bytes. The second
// file is read only when the first one yielded something. A read that yields nothing on either
// side makes the pair count as different.
bool sameContents(const fs::path& a, const fs::path& b)
{
    const auto first = readFileBounded(a, ProgramFileLimit, nullptr);
    const auto second = first ? readFileBounded(b, ProgramFileLimit, nullptr) : std::nullopt;
    return first && second && *first == *second;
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
    // Only an installed copy that exists and differs from an existing shipped file is removed, so
    // copyWithoutOverwrite below puts the shipped one in its place. A missing shipped file leaves
    // the installed one alone.
    if (fs::exists(shipped, ec) && fs::exists(installed, ec) && !sameContents(shipped, installed))
        fs::remove(installed, ec);
    copyWithoutOverwrite(shipped, installed);
    // perm_options::replace sets exactly owner read, write and execute (0700), clearing any group
    // and other bits.
    if (fs::exists(installed, ec))
        fs::permissions(installed, fs::perms::owner_all, fs::perm_options::replace, ec);
}

} // namespace vesk
