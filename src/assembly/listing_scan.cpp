#include "listing_scan.h"

#include "platform/text_lines.h"

#include <algorithm>

namespace vesk {

namespace {

constexpr std::string_view ErrorMarker = "@@@@@";

// A numbered line carries its source line number right-aligned in five columns,
// followed by ':' in the sixth.
bool isNumberedLine(std::string_view line)
{
    return line.find(':') == 5;
}

// The number of a numbered line, all its digits (a five-digit number fills the
// whole field and has no blank in front).
std::string lineNumberOf(std::string_view line)
{
    auto number = line.substr(0, line.find(':'));
    number.remove_prefix(std::min(number.find_first_not_of(' '), number.size()));
    return std::string(number);
}

// What stands between the first marker and the next '@' after it, with the second
// marker cut out; text after the second marker stays at the end.
std::string messageOf(std::string_view line)
{
    std::string message(line.substr(line.find('@')));
    message.erase(0, ErrorMarker.size());
    if (const auto second = message.find('@'); second != std::string::npos)
        message.erase(second, ErrorMarker.size());
    return message;
}

} // namespace

std::vector<std::string> scanListing(std::string_view listing)
{
    const auto lines = textLines(listing);
    std::vector<std::string> entries;
    std::string number;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].find(ErrorMarker) == std::string_view::npos)
            continue;
        for (std::size_t k = i; k >= 1; --k) {
            if (isNumberedLine(lines[k])) {
                number = lineNumberOf(lines[k]);
                break;
            }
        }
        entries.push_back(number + " : " + messageOf(lines[i]));
    }
    return entries;
}

} // namespace vesk
