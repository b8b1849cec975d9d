/*
 * Parses a fault setting into a board fault and a chip fault. The three board forms are handled
 * here. Any text in none of them goes to parseSimFault for the chip, with the board fault left at
 * None.
 */
#include "arduino_fault.h"

#include <charconv>

namespace vesk {
namespace {

std::optional<int> parseCount(std::string_view text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // "12x" fails on the leftover 'x', "-3" on its sign, and a value past int's range on the error
    // from_chars reports.
    if (text.empty() || ec != std::errc() || ptr != end || value < 0)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<ArduinoSimFaults> parseArduinoSimFault(std::string_view text)
{
    using Kind = ArduinoFault::Kind;
    constexpr std::string_view hangUp = "hangup-after=";
    constexpr std::string_view drop = "drop-byte=";
    ArduinoSimFaults faults;
    if (text == "no-sketch") {
        faults.board.kind = Kind::NoSketch;
        return faults;
    }
    if (text.starts_with(hangUp) || text.starts_with(drop)) {
        const bool isHangUp = text.starts_with(hangUp);
        const auto count = parseCount(text.substr(isHangUp ? hangUp.size() : drop.size()));
        // drop-byte counts bytes from 1, so 0 is refused; hangup-after=0 is accepted.
        if (!count || (!isHangUp && *count == 0))
            return std::nullopt;
        faults.board = {isHangUp ? Kind::HangUpAfter : Kind::DropByte, *count};
        return faults;
    }
    const auto chip = parseSimFault(text);
    if (!chip)
        return std::nullopt;
    faults.chip = *chip;
    return faults;
}

} // namespace vesk
