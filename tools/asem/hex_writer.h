// Intel HEX text of a code image: data records of at most 16 bytes in
// address order, upper-case digits, ending with the end record.
#pragma once

#include "code_image.h"

#include <string>

namespace vesk::asem {

std::string intelHex(const CodeImage& image);

} // namespace vesk::asem
