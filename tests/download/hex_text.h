#pragma once
#include "intelhex/intel_hex.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vesk::test {

// Intel HEX text of bytes placed from address on, 16 data bytes a record, with the end record.
inline std::string hexText(const std::vector<std::uint8_t>& bytes, int address = 0)
{
    return intelhex::imageText(std::uint16_t(address), bytes, "\r\n");
}

// A deterministic image that is neither blank nor regular.
inline std::vector<std::uint8_t> patternImage(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    std::uint32_t state = 0x12345678;
    for (auto& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = std::uint8_t(state >> 24);
    }
    return bytes;
}

} // namespace vesk::test
