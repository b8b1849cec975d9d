// The property every assembler input must keep, shared by the fuzz target
// and the corpus replay test: the assembly ends, the listing holds one
// "@@@@@" line per counted error, and a clean build's HEX file reads back
// as exactly the assembled code.
#pragma once

#include <string>
#include <string_view>

namespace vesk::fuzz {

// `input` is the main source, then a NUL byte and the text of "inc.a51"
// (which the source may $INCLUDE). Returns what is wrong, or "" when the
// property holds.
std::string checkAssembly(std::string_view input);

} // namespace vesk::fuzz
