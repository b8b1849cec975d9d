#pragma once
#include "hookup.h"
#include "platform/port_selection.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace vesk {

// The programmers the station can work with, one entry each. A new kind of programmer
// is a new row here; the services above never ask which one they have.
struct ProgrammerEntry {
    std::string_view name;        // as --programmer takes it: "sim", "parallel"
    std::string_view description; // one line for the usage text
    // Opens the entry; port says which parallel port where the entry needs one.
    // Null with error set to the reason when it cannot be opened.
    std::unique_ptr<Hookup> (*open)(const PortSelection& port, const ProgrammerOptions& options, std::string* error);
};

std::span<const ProgrammerEntry> programmerEntries();
// The entry of that name, or null.
const ProgrammerEntry* findProgrammerEntry(std::string_view name);

// The entry a port setting implies: the parallel cable on a device, else the simulated one.
std::unique_ptr<Hookup> openHookup(const PortSelection& port, const ProgrammerOptions& options, std::string* error);

// <root>/simulated-AT89S5x.bin
std::filesystem::path defaultChipFile(ChipModel model);

} // namespace vesk
