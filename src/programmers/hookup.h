#pragma once
#include "link/programmer.h"
#include "platform/port_backend.h"
#include "platform/serial_channel.h"
#include "chipsim/simulated_chip.h"

#include <filesystem>
#include <memory>

namespace vesk {

struct ProgrammerOptions {
    ChipModel simulatedChip = ChipModel::AT89S52;
    SimFault fault;
    // The simulated chip keeps its code memory here; empty: the default file
    // <root>/simulated-<chip>.bin.
    std::filesystem::path chipFile;
    // The simulated port's sleeps also pass in real time (the program, where the
    // user watches the pauses); tests and the command line run in model time only.
    bool realSleeps = false;
    int accessCostUs = 1;
    // The serial device of an entry on a serial port (the Arduino as ISP), and its speed.
    std::string serialPort;
    int baud = 19200;
};

// What an opened programmer entry consists of, declared in the order they depend on
// each other, so they are destroyed programmer first, clock last: the cable goes
// before the chip it hangs on.
struct HookupParts {
    std::unique_ptr<Clock> clock;
    std::unique_ptr<SimulatedChip> chip;    // simulated entries only
    std::unique_ptr<PortBackend> port;      // parallel-port entries only
    std::unique_ptr<SerialChannel> line;    // serial-port entries only
    std::unique_ptr<Programmer> programmer; // on the parts above
};

// The programmer the station works with, and what it hangs on: the clock it runs on,
// the port, and on the simulated entry the chip at the cable's far end.
class Hookup {
public:
    explicit Hookup(HookupParts parts) : parts_(std::move(parts)) {}

    Programmer& programmer() { return *parts_.programmer; }
    Clock& clock() { return *parts_.clock; }
    // The parallel port, or null for an entry that has none.
    PortBackend* port() { return parts_.port.get(); }
    // The simulated chip, or null on real hardware.
    SimulatedChip* chip() { return parts_.chip.get(); }
    bool simulated() const { return parts_.chip != nullptr; }

private:
    HookupParts parts_;
};

} // namespace vesk
