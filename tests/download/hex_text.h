#pragma once
#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace vesk::test {

// Intel HEX text of bytes placed from address on, 16 data bytes a record, with the end record.
inline std::string hexText(const std::vector<std::uint8_t>& bytes, int address = 0)
{
    std::string text;
    char field[16];
    for (std::size_t at = 0; at < bytes.size(); at += 16) {
        const auto count = std::min<std::size_t>(16, bytes.size() - at);
        const int recordAddress = address + int(at);
        int sum = int(count) + (recordAddress >> 8) + (recordAddress & 0xFF);
        std::snprintf(field, sizeof field, ":%02X%04X00", unsigned(count), unsigned(recordAddress));
        text += field;
        for (std::size_t i = 0; i < count; ++i) {
            std::snprintf(field, sizeof field, "%02X", bytes[at + i]);
            text += field;
            sum += bytes[at + i];
        }
        std::snprintf(field, sizeof field, "%02X\r\n", unsigned(-sum & 0xFF));
        text += field;
    }
    return text + ":00000001FF\r\n";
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
