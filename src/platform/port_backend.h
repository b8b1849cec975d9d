#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace vesk {

// The three registers of the first parallel port, as the programmer link addresses them.
constexpr std::uint16_t DataPort = 0x378;
constexpr std::uint16_t StatusPort = 0x379;
constexpr std::uint16_t ControlPort = 0x37A;

// A port that could not be reached: the text names the port and the reason, so it
// can be shown as it stands. Never read as a register value (FFH looks like "no chip").
class PortError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One byte-wide read or write of a parallel-port register. Each call is exactly one
// register access; implementations add no delay, retry or check. Access errors throw
// PortError.
class PortBackend {
public:
    virtual ~PortBackend() = default;
    virtual std::uint8_t read(std::uint16_t address) = 0;
    virtual void write(std::uint16_t address, std::uint8_t value) = 0;
    // Takes the port for one job and gives it back after, so other drivers can share
    // it between jobs. Registers are reached only while claimed.
    virtual void claim() {}
    virtual void unclaim() {}
    // True for the simulated cable (status bar shows "SIM").
    virtual bool isSimulated() const { return false; }
    // Number of register accesses so far (the link's cost figure).
    virtual std::uint64_t accessCount() const = 0;
};

} // namespace vesk
