/*
 * Parses a fault option into a SimFault. Exact keywords are checked first, then keyword=value
 * forms whose number must fill the rest of the text.
 */
#include "sim_fault.h"

#include <charconv>

namespace vesk {
namespace {

// The whole of text as a non-negative number in base, or nullopt.
std::optional<int> parseNumber(std::string_view text, int base)
{
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
    // from_chars accepts a leading minus for int, hence the value < 0 test; "12x" fails on ptr !=
    // end, and a number too large for int fails on ec.
    if (text.empty() || ec != std::errc() || ptr != end || value < 0)
        return std::nullopt;
    return value;
}

std::optional<SimFault> withValue(SimFault::Kind kind, std::optional<int> value)
{
    if (!value)
        return std::nullopt;
    return SimFault{kind, *value};
}

} // namespace

std::optional<SimFault> parseSimFault(std::string_view text)
{
    using Kind = SimFault::Kind;
    if (text.empty() || text == "none")
        return SimFault{};
    if (text == "nochip")
        return SimFault{Kind::NoChip};
    if (text == "miso-low")
        return SimFault{Kind::MisoLow};
    // The bare form gives value 0, which the chip treats as its 1500 us default.
    if (text == "slow-write")
        return SimFault{Kind::SlowWrite};
    constexpr std::string_view slow = "slow-write=";
    constexpr std::string_view stuck = "stuck-byte=";
    constexpr std::string_view unplug = "unplug-after=";
    // Tested after the exact keywords, so "slow-write=" with nothing after it fails in parseNumber
    // instead of matching the bare form.
    if (text.starts_with(slow))
        return withValue(Kind::SlowWrite, parseNumber(text.substr(slow.size()), 10));
    if (text.starts_with(stuck))
        return withValue(Kind::StuckByte, parseNumber(text.substr(stuck.size()), 16));
    if (text.starts_with(unplug))
        return withValue(Kind::UnplugAfter, parseNumber(text.substr(unplug.size()), 10));
    return std::nullopt;
}

} // namespace vesk
