#pragma once
#include "platform/clock.h"
#include "platform/port_backend.h"
#include "chipsim/simulated_chip.h"

namespace vesk {

// The programming cable on a simulated parallel port, with a SimulatedChip on its far end.
// Data register: MOSI D5, SCK D4, RST D7, cable enable D3 (active low). Status bit 6: MISO.
// Control bit 5 set turns the data lines into inputs: the cable then sees no drive and lets
// the target go, as when its enable line is inactive.
class SimulatedCable final : public PortBackend {
public:
    // Every register access costs accessCostUs of model time (default 1 us: an ISA-speed port).
    SimulatedCable(SimulatedChip& chip, ModelClock& clock, int accessCostUs = 1);
    std::uint8_t read(std::uint16_t address) override; // data reads back the last value written; status bit 6 = MISO
    void write(std::uint16_t address, std::uint8_t value) override;
    bool isSimulated() const override { return true; }
    std::uint64_t accessCount() const override { return accesses_; }

    static constexpr std::uint8_t MosiBit = 0x20;
    static constexpr std::uint8_t SckBit = 0x10;
    static constexpr std::uint8_t RstBit = 0x80;
    static constexpr std::uint8_t EnableBit = 0x08;  // active low
    static constexpr std::uint8_t MisoBit = 0x40;    // status register
    static constexpr std::uint8_t DataInputBit = 0x20; // control register

private:
    void access();
    void drivePins();

    SimulatedChip& chip_;
    ModelClock& clock_;
    int accessCostUs_;
    std::uint64_t accesses_ = 0;
    // A PC port after power-up: data lines low and driving.
    std::uint8_t data_ = 0x00;
    std::uint8_t control_ = 0x0C;
};

} // namespace vesk
