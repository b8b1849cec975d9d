#pragma once
#include <cstdint>
#include <optional>

namespace vesk {

// The chip side of the serial programming interface, SPI mode 0, MSB first: MOSI is sampled
// on the rising SCK edge, and the next reply bit goes onto MISO after the falling edge.
// A clock whose high or low phase is shorter than the chip's minimum is not seen as a bit.
class SerialShifter {
public:
    explicit SerialShifter(double minPhaseUs) : minPhaseUs_(minPhaseUs) {}

    // Follows the SCK and MOSI levels at model time nowUs. A full clock counts as a bit only
    // when accepting; the 8th bit of a byte returns the byte.
    std::optional<std::uint8_t> clock(bool sck, bool mosi, std::int64_t nowUs, bool accepting);
    // The byte shifted out on MISO during the next 8 clocks (MSB now, on MISO at once).
    void load(std::uint8_t reply) { out_ = reply; }
    // Starts a new byte: bit counter to 0, MISO released high.
    void reset();
    bool miso() const { return out_ & 0x80; }

private:
    double minPhaseUs_;
    bool sck_ = false;
    bool sample_ = false;
    bool lowLongEnough_ = false;
    std::int64_t lastEdgeUs_ = 0;
    int bits_ = 0;
    std::uint8_t in_ = 0;
    std::uint8_t out_ = 0xFF;
};

} // namespace vesk
