// The 64 KB code memory being assembled, with a mark for every byte written.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

namespace vesk::asem {

struct CodeImage {
    static constexpr std::uint32_t kSize = 0x10000;
    std::array<std::uint8_t, kSize> bytes{};
    std::bitset<kSize> used;
};

} // namespace vesk::asem
