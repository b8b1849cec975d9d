// The station's reading of a listing, as the tests need it: error lines
// contain "@@@@@"; a numbered line has its first ':' as sixth character.
#pragma once

#include <string>
#include <vector>

namespace vesk::asem::test {

bool isNumberedLine(const std::string& line);
bool isErrorLine(const std::string& line);

// "N : M" for every error line after the first listing line: N from the
// nearest numbered line at or above it, M the text between the markers.
std::vector<std::string> scanErrors(const std::vector<std::string>& listing);

} // namespace vesk::asem::test
