#include "listing_scan.h"

#include "platform/text_lines.h"

#include <algorithm>

namespace vesk {

namespace {

constexpr std::string_view ErrorMarker = "@@@@@";
constexpr std::size_t NumberField = 5;

bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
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

std::optional<std::string_view> listingLineNumber(std::string_view line)
{
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || colon < NumberField)
        return std::nullopt;
    auto number = line.substr(0, colon);
    if (colon > NumberField && !allDigits(number))
        return std::nullopt;
    // A five-column field keeps all its text but the blanks in front.
    number.remove_prefix(std::min(number.find_first_not_of(' '), number.size()));
    return number;
}

bool isListingErrorLine(std::string_view line)
{
    return line.find(ErrorMarker) != std::string_view::npos;
}

std::vector<std::string> scanListing(std::string_view listing)
{
    const auto lines = textLines(listing);
    std::vector<std::string> entries;
    std::string number;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (const auto numbered = listingLineNumber(lines[i]))
            number = *numbered;
        if (isListingErrorLine(lines[i]))
            entries.push_back(number + " : " + messageOf(lines[i]));
    }
    return entries;
}

} // namespace vesk
