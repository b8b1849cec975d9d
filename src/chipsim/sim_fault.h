#pragma once
#include <optional>
#include <string_view>

namespace vesk {

// A fault the simulated chip or cable shows on demand.
struct SimFault {
    enum class Kind { None, NoChip, MisoLow, SlowWrite, StuckByte, UnplugAfter };
    Kind kind = Kind::None;
    // SlowWrite: the write cycle in us (0: 1500 us); StuckByte: the address;
    // UnplugAfter: number of instructions before the cable is pulled.
    int value = 0;
};

// "nochip", "miso-low", "slow-write", "slow-write=US" (decimal), "stuck-byte=ADDR" (ADDR hexadecimal, e.g. 0005 or 5),
// "unplug-after=N" (decimal); "" and "none" give no fault. Anything else: nullopt.
std::optional<SimFault> parseSimFault(std::string_view text);

} // namespace vesk
