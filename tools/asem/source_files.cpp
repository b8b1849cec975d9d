/*
 * Reads source files into memory once and finds the file an include names. readSourceFile opens a
 * path, uses fstat to refuse anything but a regular file no larger than kMaxSourceSize, and reads
 * it into a SourceText whose room grows until read reports the end. findInDirectory tries the
 * exact name, then a match that ignores case on the last name component. SourceFiles::load keys
 * each file by its weakly canonical path, so a second request for the same file returns the same
 * SourceFile. openMain and openInclude both go through load, and files_ never drops an entry, so
 * returned pointers stay valid while the SourceFiles lives.
 */
#include "source_files.h"

#include "source_lines.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace vesk::asem {
namespace fs = std::filesystem;

namespace {

std::string lowered(std::string text)
{
    // Only ASCII A to Z are lowered, so "Main.A51" becomes "main.a51", and UTF-8 bytes pass
    // unchanged; going through unsigned char keeps bytes of 0x80 and above from turning negative.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

// Closes the descriptor when it goes out of scope, so every early return in readSourceFile closes
// it; a negative value from a failed open is never closed, and copying is deleted so no descriptor
// is closed twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { if (fd_ >= 0) ::close(fd_); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

std::optional<SourceText> readSourceFile(const fs::path& path, std::string& problem)
{
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        problem = std::strerror(errno);
        return std::nullopt;
    }
    // fstat on the open descriptor, not on the path, so the checks below apply to the very file
    // that is read.
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        problem = std::strerror(errno);
        return std::nullopt;
    }
    // Folders are tested before the general regular-file test so they get their own message.
    if (S_ISDIR(info.st_mode)) {
        problem = "it is a folder";
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        problem = "it is not a regular file";
        return std::nullopt;
    }
    // kMaxSourceSize >> 20 gives the limit in MB, so 64 << 20 reads as "64 MB".
    const std::string tooLarge = "it is larger than " + std::to_string(kMaxSourceSize >> 20) + " MB";
    if (std::uint64_t(info.st_size) > kMaxSourceSize) {
        problem = tooLarge;
        return std::nullopt;
    }
    // Room for what fstat says plus a little: a file that grows meanwhile
    // (or one that tells no size) is read on, up to the limit.
    SourceText text;
    // For a 10000-byte file the capacity is 14096, so the whole file and the read that returns 0
    // fit without a second mapping.
    std::size_t capacity = std::size_t(info.st_size) + 4096;
    for (;;) {
        // The buffer is full. Doubling is capped at kMaxSourceSize + 4096, so a file that keeps
        // growing fills that capacity, its size passes the limit, and it is refused here.
        if (text.room() == 0) {
            if (text.size() > kMaxSourceSize) {
                problem = tooLarge;
                return std::nullopt;
            }
            capacity = std::min(2 * capacity, kMaxSourceSize + 4096);
        }
        if (!text.reserve(capacity)) {
            problem = "not enough memory";
            return std::nullopt;
        }
        const ssize_t n = ::read(fd.get(), text.end(), text.room());
        // A read interrupted by a signal is retried; it has stored nothing.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problem = std::strerror(errno);
            return std::nullopt;
        }
        if (n == 0) break;
        text.grow(std::size_t(n));
    }
    // A file can pass the limit by less than the spare 4096 bytes without ever filling the buffer,
    // so the size is checked again after the end is reached.
    if (text.size() > kMaxSourceSize) {
        problem = tooLarge;
        return std::nullopt;
    }
    return text;
}

// The name may hold folders, such as "inc/Regs.inc"; only its last component is matched without
// case, and the folders must exist as written. Errors while listing the folder end the search
// without a result. When two names differ only in case, the one the directory listing yields first
// is returned.
std::optional<fs::path> findInDirectory(const fs::path& dir, const fs::path& name)
{
    std::error_code ec;
    const fs::path exact = dir / name;
    if (fs::is_regular_file(exact, ec)) return exact;
    const fs::path folder = (dir / name).parent_path();
    const std::string wanted = lowered(name.filename().string());
    // A name with no folder part leaves folder empty, which is listed as ".".
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        // Entries whose name matches but that are not regular files, such as folders, are skipped.
        if (lowered(it->path().filename().string()) == wanted && it->is_regular_file(ec)) return it->path();
    }
    return std::nullopt;
}

SourceFiles::SourceFiles(std::vector<fs::path> includeDirs) : includeDirs_(std::move(includeDirs)) {}

const SourceFile* SourceFiles::load(const fs::path& path, std::string displayName, std::string& problem)
{
    std::error_code ec;
    // weakly_canonical resolves the parts of the path that exist; when it fails, the lexically
    // normal path serves as the identity instead.
    fs::path canonical = fs::weakly_canonical(path, ec);
    const std::string identity = ec ? path.lexically_normal().string() : canonical.string();
    // A file already loaded is returned as it stands, keeping its first display name, and
    // `problem` is left untouched.
    if (const auto it = files_.find(identity); it != files_.end()) return it->second.get();
    std::optional<SourceText> text = readSourceFile(path, problem);
    if (!text) return nullptr;
    // Scanned once here so every later SourceLines over this text can be told whether it needs the
    // slower lone CR splitting.
    const bool loneCr = hasLoneCr(text->view());
    auto file = std::make_unique<SourceFile>(SourceFile{std::move(displayName), path, identity, std::move(*text), loneCr});
    return files_.emplace(identity, std::move(file)).first->second.get();
}

const SourceFile* SourceFiles::openMain(const fs::path& path, std::string& problem)
{
    // The main file's display name is the path exactly as given.
    return load(path, path.string(), problem);
}

const SourceFile* SourceFiles::openInclude(const std::string& name, const SourceFile& from)
{
    const fs::path wanted(name);
    // An empty name finds nothing. The read problem is discarded, so a file that cannot be read
    // and a file not found both give nullptr.
    if (wanted.empty()) return nullptr;
    std::string problem;
    if (wanted.is_absolute()) return load(wanted, name, problem);
    std::vector<fs::path> dirs;
    // The including file's own folder comes first; a path with no folder part stands for ".".
    dirs.push_back(from.path.parent_path().empty() ? fs::path(".") : from.path.parent_path());
    dirs.insert(dirs.end(), includeDirs_.begin(), includeDirs_.end());
    // "." is searched last, after the include directories.
    dirs.push_back(".");
    for (const fs::path& dir : dirs) {
        // The first directory holding the name wins; if that file cannot be read, nullptr is
        // returned without trying later directories.
        if (auto found = findInDirectory(dir, wanted)) return load(*found, found->string(), problem);
    }
    return nullptr;
}

std::vector<fs::path> SourceFiles::paths() const
{
    std::vector<fs::path> out;
    // The map is ordered by identity string, so paths come in that order, not in the order the
    // files were read.
    for (const auto& [identity, file] : files_) out.push_back(file->path);
    return out;
}

} // namespace vesk::asem
