#pragma once
#include <cstdint>
#include <string>

namespace vesk {

// The three registers of the first parallel port, as the programmer link addresses them.
constexpr std::uint16_t DataPort = 0x378;
constexpr std::uint16_t StatusPort = 0x379;
constexpr std::uint16_t ControlPort = 0x37A;

// One byte-wide read or write of a parallel-port register. Each call is exactly one
// register access; implementations add no delay, retry or check.
class PortBackend {
public:
    virtual ~PortBackend() = default;
    virtual std::uint8_t read(std::uint16_t address) = 0;
    virtual void write(std::uint16_t address, std::uint8_t value) = 0;
    // True for the simulated cable (status bar shows "SIM").
    virtual bool isSimulated() const { return false; }
    // Number of register accesses so far (the link's cost figure).
    virtual std::uint64_t accessCount() const = 0;
};

} // namespace vesk
