/*
 * Finds file names without regard to letter case and copies files without replacing existing ones.
 * Both report filesystem errors through their fallback result rather than by throwing.
 */
#include "files.h"

#include <algorithm>
#include <cctype>

namespace vesk {

namespace fs = std::filesystem;

namespace {
bool equalIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}
} // namespace

fs::path findIgnoringCase(const fs::path& dir, const std::string& name)
{
    std::error_code ec;
    if (fs::exists(dir / name, ec))
        return dir / name;
    // An unreadable folder ends the search and gives back the spelling as given. With several case
    // matches, the first in directory order wins.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (equalIgnoringCase(it->path().filename().string(), name))
            return it->path();
    }
    return dir / name;
}

bool copyWithoutOverwrite(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    // skip_existing makes copy_file return false when the target exists, so the existing file is
    // kept.
    return fs::copy_file(from, to, fs::copy_options::skip_existing, ec) && !ec;
}

} // namespace vesk
