#pragma once
#include "hookup.h"
#include "platform/port_selection.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace vesk {

// The programmers the station can work with, one entry each. A new kind of programmer
// is a new row here; the services above never ask which one they have.
struct ProgrammerEntry {
    // Which port the entry hangs on: a parallel port (PortSelection) or a serial device
    // (ProgrammerOptions::serialPort and baud).
    enum class Port { Parallel, Serial };

    std::string_view name;        // as --programmer takes it: "sim", "parallel", "arduino"
    std::string_view description; // one line for the usage text
    Port port;
    // Opens the entry; port says which parallel port where the entry needs one.
    // Null with error set to the reason when it cannot be opened.
    std::unique_ptr<Hookup> (*open)(const PortSelection& port, const ProgrammerOptions& options, std::string* error);
};

// The line and clock an entry on a serial port talks through.
struct SerialLine {
    std::unique_ptr<Clock> clock;
    std::unique_ptr<SerialChannel> channel;
};
// Makes the line of every serial entry opened from now on; empty: a Qt serial port on
// the steady clock. Tests put a simulated board in model time there.
void setSerialLineMaker(std::function<SerialLine()> maker);

std::span<const ProgrammerEntry> programmerEntries();
// The entry of that name, or null.
const ProgrammerEntry* findProgrammerEntry(std::string_view name);

// The entry a port setting implies: the parallel cable on a device, else the simulated one.
std::unique_ptr<Hookup> openHookup(const PortSelection& port, const ProgrammerOptions& options, std::string* error);

// <root>/simulated-AT89S5x.bin
std::filesystem::path defaultChipFile(ChipModel model);

} // namespace vesk
