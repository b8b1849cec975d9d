#pragma once
#include "io.h"
#include "prog51.h"
#include "platform/port_selection.h"
#include "chipsim/simulated_chip.h"

#include <filesystem>
#include <memory>
#include <string>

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
};

// Everything the chip services need, for one port backend: the port, its clock,
// the register access and the serial link. A real port runs on the steady clock;
// the simulated one on a model clock that port accesses and chip cycles advance.
class Programmer {
public:
    static std::unique_ptr<Programmer> open(const PortSelection& selection, const ProgrammerOptions& options,
                                            std::string* error);

    Prog51& link() { return *link_; }
    Clock& clock() { return *clock_; }
    PortBackend& port() { return *port_; }
    bool simulated() const { return port_->isSimulated(); }
    // The simulated chip, or null on a real port.
    SimulatedChip* chip() { return chip_.get(); }

private:
    Programmer() = default;
    // Declared in the order they depend on each other, so they are destroyed
    // link first, clock last: the cable goes before the chip it hangs on.
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<SimulatedChip> chip_;
    std::unique_ptr<PortBackend> port_;
    std::unique_ptr<IO> io_;
    std::unique_ptr<Prog51> link_;
};

// <root>/simulated-AT89S5x.bin
std::filesystem::path defaultChipFile(ChipModel model);

} // namespace vesk
