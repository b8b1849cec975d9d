#pragma once
#include <string>

namespace vesk {

// The Indonesian explanation of an assembler message. The key is the message as
// the error list carries it: two blanks, the assembler's words, one blank. The
// comparison is exact; a text that is no key comes back unchanged.
std::string TranslateError(const std::string& key);

} // namespace vesk
