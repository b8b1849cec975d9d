// Splits a source text held in memory into lines. A line ends at LF, CR LF
// or a lone CR (mixed in one file too); each counts as one line end. A UTF-8
// byte order mark at the start is skipped.
#pragma once

#include <cstddef>
#include <string_view>

namespace vesk::asem {

// Whether `text` ends any line with a CR not followed by LF. Sources almost
// never do, and without such line ends splitting is one memchr a line.
bool hasLoneCr(std::string_view text);

class SourceLines {
public:
    SourceLines(std::string_view text, bool loneCr);

    // The next line without its line end; false at the end of the text.
    // A line longer than kMaxLine is cut there (truncated() says so), so a
    // binary file without line ends never makes a line without bound.
    bool next(std::string_view& line);
    bool truncated() const { return truncated_; }

    static constexpr std::size_t kMaxLine = 1 << 20;

private:
    std::string_view text_;
    bool loneCr_;
    std::size_t pos_ = 0;
    bool truncated_ = false;
};

} // namespace vesk::asem
