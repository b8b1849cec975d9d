// Reads a file line by line through one reused buffer, so a pass over a
// large source touches little memory. Line ends are LF or CR LF.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::asem {

class LineReader {
public:
    explicit LineReader(const std::filesystem::path& path);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    // The next line without its line end; false at the end of the file.
    // The view stays valid until the next call. A line longer than
    // kMaxLine is cut there (truncated() says so), so a binary file without
    // line ends cannot take up memory without bound.
    bool next(std::string_view& line);
    bool truncated() const { return truncated_; }

    static constexpr std::size_t kMaxLine = 1 << 20;

private:
    bool refill();

    std::FILE* file_ = nullptr;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool atEof_ = false;
    bool truncated_ = false;
    std::string long_; // a line longer than what is left in the buffer
};

} // namespace vesk::asem
