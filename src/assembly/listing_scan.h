#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// The error list of an assembler listing: one raw entry N + " : " + M for every
// line that holds "@@@@@", in listing order. M is the message between the markers
// (one blank at each end for the assembler's form "@@@@@ message @@@@@"); N is the
// source line number of the nearest numbered line at or above the error line, or
// the previous entry's number when there is none (empty for the first). The first
// listing line is the title and is never examined.
std::vector<std::string> scanListing(std::string_view listing);

} // namespace vesk
