/*
 * Checks a user's rule file and puts the station's built-in rule in place for udev; the checked
 * file's bytes are only compared, never copied.
 */
#include "rule_file.h"

#include "access_rule.h"
#include "platform/file_read.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vesk::loaddrv {

namespace fs = std::filesystem;

namespace {

bool fail(std::string* error, const std::string& text)
{
    *error = text;
    return false;
}

bool failErrno(std::string* error, const fs::path& path)
{
    return fail(error, path.string() + ": " + std::strerror(errno));
}

} // namespace

bool isStationRuleFile(const fs::path& file, uid_t caller, const std::optional<fs::path>& directory,
                       std::string* error)
{
    if (directory) {
        std::error_code ec;
        const auto where = fs::canonical(file.parent_path(), ec);
        // Both sides are made canonical so that a relative path or a linked folder still compares
        // equal; ec is tested again after the second call.
        if (ec || where != fs::canonical(*directory, ec) || ec)
            return fail(error, "berkas aturan tidak berada di folder driver " + directory->string() + ": " + file.string());
    }
    std::string reason;
    const auto text = readFileBounded(file, {.sizeLimit = 4096, .followLinks = false, .owner = caller}, &reason);
    if (!text)
        return fail(error, "berkas aturan " + file.string() + " ditolak: " + reason);
    if (*text != AccessRuleText)
        return fail(error, "berkas aturan " + file.string() + " bukan aturan akses dari Veskatra");
    return true;
}

bool writeRule(const fs::path& target, std::string* error)
{
    std::string pattern = target.string() + ".XXXXXX"; // no ".rules" at the end: udev passes it by
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return failErrno(error, pattern);
    // mkostemp creates the file readable by its owner only, so the mode is widened before any
    // bytes are written.
    bool written = ::fchmod(fd, 0644) == 0;
    // The loop handles partial writes and retries on EINTR; a failed or zero-byte write stops it.
    for (std::size_t at = 0; written && at < AccessRuleText.size();) {
        const ssize_t n = ::write(fd, AccessRuleText.data() + at, AccessRuleText.size() - at);
        if (n < 0 && errno == EINTR)
            continue;
        written = n > 0;
        at += n > 0 ? std::size_t(n) : 0;
    }
    // fsync runs before the rename, so the rule's bytes are on disk before the target name points
    // at them.
    written = written && ::fsync(fd) == 0;
    const int writeErrno = errno;
    ::close(fd);
    if (written && ::rename(pattern.c_str(), target.c_str()) == 0)
        return true;
    // On failure the temporary file is unlinked and errno is restored, so the message reports the
    // rename's or the write's error rather than unlink's.
    const int failure = written ? errno : writeErrno;
    ::unlink(pattern.c_str());
    errno = failure;
    return failErrno(error, target);
}

} // namespace vesk::loaddrv
