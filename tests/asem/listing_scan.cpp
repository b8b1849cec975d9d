/*
 * Pulls error entries from listing lines: an error line contains @@@@@, a numbered line has its
 * first ':' at index 5, and each error takes the number of the nearest numbered line at or above
 * it.
 */
#include "listing_scan.h"

namespace vesk::asem::test {

bool isNumberedLine(const std::string& line)
{
    return line.find(':') == 5;
}

bool isErrorLine(const std::string& line)
{
    return line.find("@@@@@") != std::string::npos;
}

std::vector<std::string> scanErrors(const std::vector<std::string>& listing)
{
    std::vector<std::string> entries;
    std::string number;
    for (std::size_t i = 1; i < listing.size(); ++i) {
        if (!isErrorLine(listing[i])) continue;
        std::string message = listing[i].substr(listing[i].find('@'));
        // Both five-character markers are removed; the spaces around the message text stay.
        message.erase(0, 5);
        if (const auto second = message.find('@'); second != std::string::npos) message.erase(second, 5);
        // With no numbered line above, number keeps the previous error's value.
        for (std::size_t j = i; j >= 1; --j) {
            if (!isNumberedLine(listing[j])) continue;
            std::string rest = listing[j].substr(1);
            rest.erase(0, rest.find_first_not_of(' '));
            number = rest.substr(0, rest.find(':'));
            break;
        }
        entries.push_back(number + " : " + message);
    }
    return entries;
}

} // namespace vesk::asem::test
