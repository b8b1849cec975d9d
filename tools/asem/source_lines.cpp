/*
 * Splits in-memory text into lines. hasLoneCr scans for a CR not followed by LF, and when there is
 * none SourceLines finds each line end with one memchr; otherwise it stops at either byte.
 */
#include "source_lines.h"

#include <cstring>

namespace vesk::asem {

bool hasLoneCr(std::string_view text)
{
    for (std::size_t at = text.find('\r'); at != std::string_view::npos; at = text.find('\r', at + 1))
        if (at + 1 == text.size() || text[at + 1] != '\n') return true;
    return false;
}

SourceLines::SourceLines(std::string_view text, bool loneCr) : text_(text), loneCr_(loneCr)
{
    // Skips the three-byte UTF-8 byte order mark.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
}

bool SourceLines::next(std::string_view& line)
{
    if (pos_ >= text_.size()) return false;
    const char* begin = text_.data() + pos_;
    const char* end = text_.data() + text_.size();
    const char* at = begin;
    if (loneCr_) {
        while (at != end && *at != '\n' && *at != '\r') ++at;
    } else {
        const void* nl = std::memchr(begin, '\n', std::size_t(end - begin));
        at = nl ? static_cast<const char*>(nl) : end;
        if (at != begin && at[-1] == '\r') --at;
    }
    const std::size_t length = std::size_t(at - begin);
    truncated_ = length > kMaxLine;
    line = std::string_view(begin, truncated_ ? kMaxLine : length);
    // pos_ moves past the whole line even when it is cut, so the rest of a long line is dropped,
    // not returned as the next line.
    pos_ += length;
    if (at != end) {
        ++pos_;
        // A CR followed by LF is consumed as a single line end.
        if (*at == '\r' && at + 1 != end && at[1] == '\n') ++pos_;
    }
    return true;
}

} // namespace vesk::asem
