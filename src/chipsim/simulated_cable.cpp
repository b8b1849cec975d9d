/*
 * Emulates the parallel-port registers of the programming cable. Each access costs model time, and
 * each data or control write derives the chip's pins again from both registers.
 */
#include "simulated_cable.h"

namespace vesk {

SimulatedCable::SimulatedCable(SimulatedChip& chip, ModelClock& clock, int accessCostUs)
    : chip_(chip)
    , clock_(clock)
    , accessCostUs_(accessCostUs)
{
}

std::uint8_t SimulatedCable::read(std::uint16_t address)
{
    // Time advances before the register is touched, so a pin change lands at the end of its bus
    // cycle.
    access();
    switch (address) {
    case DataPort:
        return data_;
    case StatusPort:
        // MISO is read live from the chip each time, not latched.
        return chip_.miso() ? MisoBit : 0;
    case ControlPort:
        return control_;
    default:
        return 0xFF;
    }
}

void SimulatedCable::write(std::uint16_t address, std::uint8_t value)
{
    access();
    if (address == DataPort)
        data_ = value;
    else if (address == ControlPort)
        control_ = value;
    else
        return;
    drivePins();
}

// The access completes after its bus cycle; the lines change at its end.
void SimulatedCable::access()
{
    ++accesses_;
    clock_.advanceUs(accessCostUs_);
}

void SimulatedCable::drivePins()
{
    const bool driving = !(control_ & DataInputBit);
    // Both conditions are needed: data 0x80 with control 0x0C drives RST high, while control 0x2C
    // floats every line whatever the data register holds.
    const bool enabled = driving && !(data_ & EnableBit);
    chip_.setPins(data_ & RstBit, data_ & SckBit, data_ & MosiBit, enabled);
}

} // namespace vesk
