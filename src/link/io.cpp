/*
 * Turns bit numbers 1..8 into weights and reads, sets and tests single register bits through IO's
 * port access.
 */
#include "io.h"

#include <stdexcept>
#include <string>

namespace vesk {

int IO::BitWeight(int bitNumber)
{
    if (bitNumber < 1 || bitNumber > 8)
        throw std::out_of_range("bit number " + std::to_string(bitNumber) + " is outside 1..8");
    // Bit 1 weighs 1 and bit 8 weighs 128; bit 6 gives 1 << 5 = 32.
    return 1 << (bitNumber - 1);
}

void IO::SetPortBit(std::uint16_t address, int bitNumber, int pinState)
{
    if (pinState != 0 && pinState != 1)
        return;
    const int weight = BitWeight(bitNumber);
    const std::uint8_t value = PortRead(address);
    // Setting bit 3 on a register reading 0x10 writes 0x14; clearing it on 0x14 writes 0x10.
    PortWrite(address, std::uint8_t(pinState == 1 ? (value | weight) : (value & ~weight)));
}

bool IO::TestPortBit(std::uint16_t address, int bitNumber)
{
    const int weight = BitWeight(bitNumber);
    return (PortRead(address) & weight) == weight;
}

} // namespace vesk
