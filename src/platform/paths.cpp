/*
 * Finds the station's directories from the environment and creates private folders. rootDirectory
 * uses the first variable that is set, and the other directories sit under it.
 */
#include "paths.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace vesk {

namespace fs = std::filesystem;

namespace {
std::string environment(const char* name)
{
    // An unset variable reads as empty, so an empty variable counts as unset.
    const char* value = std::getenv(name);
    return value ? value : "";
}
} // namespace

fs::path rootDirectory()
{
    if (auto root = environment("VESKATRA_ROOT"); !root.empty())
        return root;
    if (auto data = environment("XDG_DATA_HOME"); !data.empty())
        return fs::path(data) / "veskatra";
    return fs::path(environment("HOME")) / ".local" / "share" / "veskatra";
}

fs::path installDirectory() { return rootDirectory() / "Veskatra System"; }

fs::path driverDirectory() { return rootDirectory() / "Vesk_io"; }

bool makePrivateDirectory(const fs::path& dir, std::string* error)
{
    // A trailing slash leaves no filename: "a/b/" stays in that form, and its parent "a/b" is the
    // folder that gets made.
    auto leaf = dir.lexically_normal();
    if (!leaf.has_filename())
        leaf = leaf.parent_path();
    std::error_code ec;
    if (leaf.has_parent_path())
        fs::create_directories(leaf.parent_path(), ec);
    if (!ec) {
        // Only the leaf gets 0700, and parents keep the default mode. The explicit permissions
        // call is needed because the umask reduces mkdir's mode. An existing entry is accepted
        // only if it is a folder, and it keeps its mode.
        if (::mkdir(leaf.c_str(), 0700) == 0)
            fs::permissions(leaf, fs::perms::owner_all, fs::perm_options::replace, ec); // whatever the umask
        else if (errno != EEXIST)
            ec.assign(errno, std::generic_category());
        else if (!fs::is_directory(leaf, ec) && !ec)
            ec = std::make_error_code(std::errc::not_a_directory);
    }
    if (ec && error)
        *error = dir.string() + ": " + ec.message();
    return !ec;
}

} // namespace vesk
