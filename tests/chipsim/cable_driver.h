#pragma once
#include "chipsim/simulated_cable.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vesk::test {

// A chip on a simulated cable, driven line by line through the port registers with
// single-bit read-modify-writes, as a programmer on a PC port does.
struct CableRig {
    explicit CableRig(ChipModel model = ChipModel::AT89S52, SimFault fault = {}, int accessCostUs = 1,
                      double crystalHz = 12e6)
        : chip(model, clock, fault, crystalHz)
        , cable(chip, clock, accessCostUs)
    {
    }

    void setLine(std::uint8_t bit, bool high)
    {
        const std::uint8_t value = cable.read(DataPort);
        cable.write(DataPort, std::uint8_t(high ? value | bit : value & ~bit));
    }

    bool misoLine() { return cable.read(StatusPort) & SimulatedCable::MisoBit; }

    // Clocks one byte out on MOSI and returns the byte sampled on MISO while SCK was high.
    std::uint8_t transfer(std::uint8_t out)
    {
        std::uint8_t in = 0;
        for (int bit = 7; bit >= 0; --bit) {
            setLine(SimulatedCable::MosiBit, out >> bit & 1);
            setLine(SimulatedCable::SckBit, true);
            in = std::uint8_t(in << 1 | (misoLine() ? 1 : 0));
            setLine(SimulatedCable::SckBit, false);
        }
        return in;
    }

    // Sends a 4-byte instruction; returns what came back during byte 4.
    std::uint8_t instruction(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4 = 0)
    {
        transfer(b1);
        transfer(b2);
        transfer(b3);
        return transfer(b4);
    }

    // Drives the cable, raises RST and waits powerUpMs before anything is clocked.
    void enterReset(int powerUpMs = 20)
    {
        cable.write(ControlPort, 0x04);
        setLine(SimulatedCable::SckBit, false);
        setLine(SimulatedCable::EnableBit, false);
        setLine(SimulatedCable::RstBit, true);
        clock.advanceUs(std::int64_t(powerUpMs) * 1000);
    }

    std::uint8_t programmingEnable() { return instruction(0xAC, 0x53, 0x00); }

    // Reset and Programming Enable; true when the chip echoed 69H.
    bool begin()
    {
        enterReset();
        return programmingEnable() == 0x69;
    }

    void release()
    {
        setLine(SimulatedCable::RstBit, false);
        setLine(SimulatedCable::EnableBit, true);
        cable.write(ControlPort, 0xFF);
    }

    std::uint8_t readByte(std::uint16_t a) { return instruction(0x20, a >> 8, a & 0xFF); }
    void writeByte(std::uint16_t a, std::uint8_t d) { instruction(0x40, a >> 8, a & 0xFF, d); }
    void waitUs(std::int64_t us) { clock.advanceUs(us); }

    ModelClock clock;
    SimulatedChip chip;
    SimulatedCable cable;
};

} // namespace vesk::test
