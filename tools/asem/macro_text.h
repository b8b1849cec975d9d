// The text side of macros: splitting the arguments of a call, and putting
// actual arguments in place of the parameters in a body line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vesk::asem {

// Arguments separated by commas, each trimmed of blanks. "<...>" keeps
// commas and blanks inside one argument (the brackets are dropped), a quoted
// string stays whole with its quotes, "!c" stands for the character c, and
// ';' outside these ends the list. An empty text has no arguments.
std::vector<std::string> splitMacroArguments(std::string_view text);

// Names (upper case) and the text each stands for.
struct Substitution {
    std::vector<std::string> names;
    std::vector<std::string> values;
};

// Writes `line` into `out` with every parameter name replaced by its value.
// '&' joins text to a parameter and is dropped where it touches one; inside
// quotes only such joined names are replaced. A ";;" comment is dropped.
// Returns false when the result would pass `maxLength` (it is cut there).
bool substituteParameters(std::string_view line, const Substitution& substitution, std::string& out,
                          std::size_t maxLength);

} // namespace vesk::asem
