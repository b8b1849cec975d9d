/*
 * Reads the file in 64 KiB blocks and hands out lines as views. A line lying wholly in the current
 * block is returned as a view into the buffer with no copy. A line split across blocks, or a last
 * line without a line end, is gathered in long_ and cut at kMaxLine. A trailing CR is dropped.
 */
#include "line_reader.h"

#include <algorithm>
#include <cstring>

namespace vesk::asem {
namespace {

constexpr std::size_t kBufferSize = 1 << 16;

std::string_view withoutCr(std::string_view line)
{
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

} // namespace

LineReader::LineReader(const std::filesystem::path& path)
    : file_(std::fopen(path.c_str(), "rb")), buffer_(kBufferSize)
{
}

LineReader::~LineReader()
{
    if (file_) std::fclose(file_);
}

bool LineReader::refill()
{
    if (atEof_ || !file_) return false;
    pos_ = 0;
    end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    if (end_ == 0) atEof_ = true;
    return end_ > 0;
}

bool LineReader::next(std::string_view& line)
{
    long_.clear();
    truncated_ = false;
    bool pieces = false;
    auto keep = [&](const char* start, std::size_t length) {
        const std::size_t room = kMaxLine - long_.size();
        if (length > room) truncated_ = true;
        long_.append(start, std::min(length, room));
    };
    for (;;) {
        // At end of file, any gathered pieces form the last line, which had no line end.
        if (pos_ == end_ && !refill()) {
            if (!pieces) return false;
            line = withoutCr(long_); // last line without a line end
            return true;
        }
        const char* start = buffer_.data() + pos_;
        const void* nl = std::memchr(start, '\n', end_ - pos_);
        if (nl) {
            const std::size_t length = std::size_t(static_cast<const char*>(nl) - start);
            pos_ += length + 1;
            if (!pieces && length <= kMaxLine) {
                line = withoutCr(std::string_view(start, length));
            } else {
                keep(start, length);
                line = withoutCr(long_);
            }
            return true;
        }
        // No newline is left in the block, so the rest is kept and the next block is read.
        keep(start, end_ - pos_);
        pieces = true;
        pos_ = end_;
    }
}

} // namespace vesk::asem
