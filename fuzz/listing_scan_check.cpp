/*
 * Rebuilds the expected error list independently of scanListing's single pass. For each error line
 * after the title, it walks back to the nearest numbered line, keeping the previous number when
 * none is found. It then matches the entries in order by their "N : " prefix and their "Nomor "
 * display form.
 */
#include "listing_scan_check.h"

#include "assembly/display_entry.h"
#include "assembly/listing_scan.h"
#include "platform/text_lines.h"

namespace vesk::fuzz {

std::string checkListingScan(std::string_view listing)
{
    const auto entries = scanListing(listing);
    const auto lines = textLines(listing);
    std::size_t next = 0;
    std::string number;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (!isListingErrorLine(lines[i]))
            continue;
        // The definition, walking back from the error line: inputs are small here.
        for (std::size_t k = i; k >= 1; --k) {
            if (const auto numbered = listingLineNumber(lines[k])) {
                number = *numbered;
                break;
            }
        }
        if (next >= entries.size())
            return "fewer entries than error lines";
        const std::string& entry = entries[next++];
        if (entry.compare(0, number.size() + 3, number + " : ") != 0)
            return "entry " + std::to_string(next) + " does not carry number '" + number + "'";
        if (displayEntry(entry).rfind("Nomor ", 0) != 0)
            return "entry " + std::to_string(next) + " is not shown as 'Nomor ...'";
    }
    return next == entries.size() ? "" : "more entries than error lines";
}

} // namespace vesk::fuzz
