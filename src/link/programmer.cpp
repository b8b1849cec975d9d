#include "programmer.h"

#include "platform/paths.h"
#include "platform/ppdev_port.h"
#include "chipsim/simulated_cable.h"

namespace vesk {

std::filesystem::path defaultChipFile(ChipModel model)
{
    return rootDirectory() / ("simulated-" + chipModelName(model) + ".bin");
}

std::unique_ptr<Programmer> Programmer::open(const PortSelection& selection, const ProgrammerOptions& options,
                                             std::string* error)
{
    std::unique_ptr<Programmer> programmer(new Programmer);
    if (selection.kind == PortSelection::Kind::Device) {
        programmer->port_ = PpdevPort::open(selection.device, error);
        if (!programmer->port_)
            return nullptr;
        programmer->clock_ = std::make_unique<SteadyClock>();
    } else {
        auto clock = std::make_unique<ModelClock>(options.realSleeps);
        auto chip = std::make_unique<SimulatedChip>(options.simulatedChip, *clock, options.fault);
        const auto file = options.chipFile.empty() ? defaultChipFile(options.simulatedChip) : options.chipFile;
        if (file.has_parent_path())
            makePrivateDirectory(file.parent_path());
        if (!chip->attachFile(file, error))
            return nullptr;
        programmer->port_ = std::make_unique<SimulatedCable>(*chip, *clock, options.accessCostUs);
        programmer->chip_ = std::move(chip);
        programmer->clock_ = std::move(clock);
    }
    programmer->io_ = std::make_unique<IO>(*programmer->port_);
    programmer->link_ = std::make_unique<Prog51>(*programmer->io_, *programmer->clock_);
    return programmer;
}

} // namespace vesk
