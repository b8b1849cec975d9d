/*
 * Reads a whole regular file into a string, making every check on the one open descriptor. It
 * opens the file, runs fstat, checks type, owner and size, then reads in chunks until end of file
 * or until the limit is crossed. Each refusal goes through refuse, which fills the optional error
 * text and returns nothing. Descriptor closes the file on every return path.
 */
#include "file_read.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vesk {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Exact multiples of one MiB print in MB and all other sizes in bytes: 1048576 gives "1 MB" and
// 1000 gives "1000 byte".
std::string sizeText(std::uintmax_t bytes)
{
    constexpr std::uintmax_t Mb = std::uintmax_t(1) << 20;
    return bytes % Mb == 0 ? std::to_string(bytes / Mb) + " MB" : std::to_string(bytes) + " byte";
}

std::optional<std::string> refuse(std::string* error, const std::string& reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

std::string openFailure(int number, bool followLinks)
{
    // With O_NOFOLLOW, a link as the last path part fails with ELOOP, so that case is reported as
    // a refused link.
    if (number == ELOOP && !followLinks)
        return "link simbolik tidak diterima";
    return std::strerror(number);
}

} // namespace

std::optional<std::string> readFileBounded(const std::filesystem::path& path, const FileRules& rules,
                                           std::string* error)
{
    // Non-blocking, so opening a FIFO does not wait for a writer.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (rules.followLinks ? 0 : O_NOFOLLOW);
    // O_NOCTTY keeps a terminal device from becoming the controlling terminal. O_CLOEXEC keeps the
    // descriptor out of programs started later.
    const Descriptor file(::open(path.c_str(), flags));
    if (file.get() < 0)
        return refuse(error, openFailure(errno, rules.followLinks));
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return refuse(error, std::strerror(errno));
    if (S_ISDIR(info.st_mode))
        return refuse(error, "ini sebuah folder, bukan file");
    if (!S_ISREG(info.st_mode))
        return refuse(error, "bukan file biasa (perangkat, FIFO atau soket)");
    if (rules.owner && info.st_uid != *rules.owner)
        return refuse(error, "file milik pengguna lain");
    const auto tooBig = [&] { return refuse(error, "file lebih besar dari " + sizeText(rules.sizeLimit)); };
    if (std::uintmax_t(info.st_size) > rules.sizeLimit)
        return tooBig();

    // The file may grow while it is read: never past the limit.
    std::string bytes;
    bytes.reserve(std::size_t(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        // A read interrupted by a signal is retried.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return refuse(error, std::strerror(errno));
        if (got == 0)
            break;
        // The limit is checked again on each chunk, because the size fstat gave may be out of date
        // by now.
        if (bytes.size() + std::size_t(got) > rules.sizeLimit)
            return tooBig();
        bytes.append(buffer, std::size_t(got));
    }
    return bytes;
}

std::optional<std::string> readFileBounded(const std::filesystem::path& path, std::uintmax_t sizeLimit,
                                           std::string* error)
{
    // Links are followed and any owner is accepted.
    return readFileBounded(path, FileRules{.sizeLimit = sizeLimit, .followLinks = true, .owner = std::nullopt}, error);
}

} // namespace vesk
