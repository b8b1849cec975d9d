/*
 * Holds the assembler's version text as one constant.
 */
#pragma once

namespace vesk::asem {
inline constexpr const char* kVersion = "1.0";
}
