#pragma once
#include "platform/port_backend.h"

#include <cstdint>

namespace vesk {

// Register and bit access of the parallel port: the only code that touches the port.
// It keeps no state of its own: every bit operation reads the register afresh.
class IO {
public:
    explicit IO(PortBackend& port) : port_(port) {}

    std::uint8_t PortRead(std::uint16_t address) { return port_.read(address); }
    void PortWrite(std::uint16_t address, std::uint8_t value) { port_.write(address, value); }

    // Weight 2^(n-1) of bit number n (1 = least significant). A bit number outside
    // 1..8 names no register bit and throws std::out_of_range.
    static int BitWeight(int bitNumber);

    // Read-modify-write of one bit: pin state 1 sets it, 0 clears it, any other
    // state does nothing (no port access at all).
    void SetPortBit(std::uint16_t address, int bitNumber, int pinState);
    // True when that bit of the register reads 1.
    bool TestPortBit(std::uint16_t address, int bitNumber);

    PortBackend& port() { return port_; }

private:
    PortBackend& port_;
};

} // namespace vesk
