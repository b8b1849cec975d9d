#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// The error list of an assembler listing: one raw entry N + " : " + M for every
// line that holds "@@@@@", in listing order. M is the message between the markers
// (one blank at each end for the assembler's form "@@@@@ message @@@@@"); N is the
// source line number of the nearest numbered line at or above the error line, or
// the previous entry's number when there is none (empty for the first). The first
// listing line is the title and is never examined. One pass over the listing,
// whatever the number of errors.
std::vector<std::string> scanListing(std::string_view listing);

// The source line number of a numbered listing line, all its digits, or nothing
// for any other line. A numbered line carries its number right-aligned in a field
// of at least five columns, directly followed by ':': a ':' in the sixth column
// after anything, or a number of six digits or more (from line 100000 on) that
// fills a wider field.
std::optional<std::string_view> listingLineNumber(std::string_view line);

// A line that reports an error: it holds "@@@@@".
bool isListingErrorLine(std::string_view line);

} // namespace vesk
