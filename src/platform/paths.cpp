#include "paths.h"

#include <cstdlib>

namespace vesk {

namespace fs = std::filesystem;

namespace {
std::string environment(const char* name)
{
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
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!ec)
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
    if (ec && error)
        *error = dir.string() + ": " + ec.message();
    return !ec;
}

} // namespace vesk
