/*
 * Turns SCK and MOSI level changes into bytes. A bit counts only on a falling edge that ends a
 * full clock whose high and low phases both lasted at least the minimum.
 */
#include "serial_shifter.h"

namespace vesk {

std::optional<std::uint8_t> SerialShifter::clock(bool sck, bool mosi, std::int64_t nowUs, bool accepting)
{
    // A call with an unchanged SCK is not an edge and updates nothing, not even the edge time.
    if (sck == sck_)
        return std::nullopt;
    sck_ = sck;
    const bool phaseLongEnough = double(nowUs - lastEdgeUs_) >= minPhaseUs_;
    lastEdgeUs_ = nowUs;
    if (sck) {
        sample_ = mosi;
        lowLongEnough_ = phaseLongEnough;
        return std::nullopt;
    }
    if (!accepting || !lowLongEnough_ || !phaseLongEnough)
        return std::nullopt;
    in_ = std::uint8_t(in_ << 1 | (sample_ ? 1 : 0));
    // Shifting 1s in at the bottom leaves MISO released high once all 8 reply bits are out.
    out_ = std::uint8_t(out_ << 1 | 1);
    if (++bits_ < 8)
        return std::nullopt;
    bits_ = 0;
    return in_;
}

void SerialShifter::reset()
{
    bits_ = 0;
    in_ = 0;
    out_ = 0xFF;
}

} // namespace vesk
