/*
 * Holds the fixed table of programmers the station can open. Each row has a name, a usage line,
 * its port kind and an open function that builds a Hookup from a clock, a port or serial line, and
 * a programmer. Callers find a row by name and call its open function, while openHookup picks the
 * simulated or parallel row from a PortSelection alone. Serial rows get their line from a
 * process-wide maker that setSerialLineMaker replaces; when no maker is set, they use a Qt serial
 * port on the steady clock.
 */
#include "programmer_entries.h"

#include "chipsim/simulated_cable.h"
#include "link/arduino_programmer.h"
#include "link/parallel_cable.h"
#include "platform/paths.h"
#include "platform/ppdev_port.h"
#include "platform/qt_serial_channel.h"

#include <array>

namespace vesk {

namespace {

// The parallel cable on the simulated port, with the simulated chip on its far end, in
// model time.
std::unique_ptr<Hookup> openSimulated(const PortSelection&, const ProgrammerOptions& options, std::string* error)
{
    HookupParts parts;
    // The chip, cable and programmer all take references to this clock, so it is moved into parts
    // only after they are built; moving the unique_ptr leaves its target in place.
    auto clock = std::make_unique<ModelClock>(options.realSleeps);
    parts.chip = std::make_unique<SimulatedChip>(options.simulatedChip, *clock, options.fault);
    // An empty chipFile means the per-model default under the root directory, named after
    // chipModelName of the model.
    const auto file = options.chipFile.empty() ? defaultChipFile(options.simulatedChip) : options.chipFile;
    if (file.has_parent_path())
        makePrivateDirectory(file.parent_path());
    // When attachFile fails, error holds whatever attachFile set, and the partly built parts are
    // destroyed on return.
    if (!parts.chip->attachFile(file, error))
        return nullptr;
    parts.port = std::make_unique<SimulatedCable>(*parts.chip, *clock, options.accessCostUs);
    parts.programmer = std::make_unique<ParallelCable>(*parts.port, *clock);
    parts.clock = std::move(clock);
    return std::make_unique<Hookup>(std::move(parts));
}

// The parallel cable on a ppdev port, in real time.
std::unique_ptr<Hookup> openParallel(const PortSelection& port, const ProgrammerOptions&, std::string* error)
{
    // Without a device there is nothing to open; this row never falls back to the simulated port.
    if (port.kind != PortSelection::Kind::Device) {
        if (error)
            *error = "no parallel port found (/dev/parportN)";
        return nullptr;
    }
    HookupParts parts;
    // PpdevPort::open sets its own reason in error when it returns null.
    parts.port = PpdevPort::open(port.device, error);
    if (!parts.port)
        return nullptr;
    parts.clock = std::make_unique<SteadyClock>();
    // Built after the clock is set, so the cable binds to the clock that parts will own.
    parts.programmer = std::make_unique<ParallelCable>(*parts.port, *parts.clock);
    return std::make_unique<Hookup>(std::move(parts));
}

std::function<SerialLine()>& serialLineMaker()
{
    // A function-local static: one maker shared by every later openArduino call, and empty until
    // setSerialLineMaker sets it.
    static std::function<SerialLine()> maker;
    return maker;
}

// An Arduino running ArduinoISP on a serial device. Nothing is opened here: each job
// opens the port, which resets the board, and closes it again.
std::unique_ptr<Hookup> openArduino(const PortSelection&, const ProgrammerOptions& options, std::string* error)
{
    if (options.serialPort.empty()) {
        if (error)
            *error = "no serial port given for the Arduino (e.g. /dev/ttyACM0)";
        return nullptr;
    }
    SerialLine line;
    if (serialLineMaker()) {
        // Both members the maker returns are dereferenced below without a null check, so a maker
        // has to fill both of them.
        line = serialLineMaker()();
    } else {
        line.clock = std::make_unique<SteadyClock>();
        line.channel = std::make_unique<QtSerialChannel>();
    }
    ArduinoIspSettings settings;
    settings.port = options.serialPort;
    settings.baud = options.baud;
    HookupParts parts;
    parts.programmer = std::make_unique<ArduinoProgrammer>(*line.channel, *line.clock, settings);
    // The programmer keeps references to the channel and the clock. Moving the unique_ptrs into
    // parts keeps those same objects alive for as long as the Hookup lives.
    parts.clock = std::move(line.clock);
    parts.line = std::move(line.channel);
    return std::make_unique<Hookup>(std::move(parts));
}

using Port = ProgrammerEntry::Port;
// These names match the strings ProgrammerChoice::entryName returns, so a saved choice and a
// --programmer argument find the same row.
constexpr std::array<ProgrammerEntry, 3> Entries = {{
    {"sim", "the parallel cable on a simulated port with a simulated AT89S51/52", Port::Parallel, openSimulated},
    {"parallel", "the parallel cable on a parallel port (--port /dev/parportN)", Port::Parallel, openParallel},
    {"arduino", "an Arduino running ArduinoISP on a serial port (--port /dev/ttyACM0, --baud N)", Port::Serial,
     openArduino},
}};

} // namespace

std::span<const ProgrammerEntry> programmerEntries()
{
    return Entries;
}

const ProgrammerEntry* findProgrammerEntry(std::string_view name)
{
    // Scans the three rows in order and returns the first whose name is equal.
    for (const auto& entry : Entries) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

void setSerialLineMaker(std::function<SerialLine()> maker)
{
    serialLineMaker() = std::move(maker);
}

std::unique_ptr<Hookup> openHookup(const PortSelection& port, const ProgrammerOptions& options, std::string* error)
{
    // Any selection other than Device opens the simulated row. Both names are in Entries, so the
    // lookup here always finds a row.
    const auto kind = port.kind == PortSelection::Kind::Device ? "parallel" : "sim";
    return findProgrammerEntry(kind)->open(port, options, error);
}

std::filesystem::path defaultChipFile(ChipModel model)
{
    return rootDirectory() / ("simulated-" + chipModelName(model) + ".bin");
}

} // namespace vesk
