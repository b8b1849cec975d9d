/*
 * Checks an image against the chip in three ways. codeMemoryForReply turns the signature reply
 * into a chip name and size. imageFitProblem scans every row for the lowest address at or past
 * that size. hasConflictingBytes finds two records that give one address different bytes.
 */
#include "image_fit.h"

#include "link/chip_services.h"
#include "link/prog51.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace vesk {

namespace {

std::optional<int> hexNumber(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, 16);
    // Empty, partly numeric or out-of-range text gives nothing, so rows without an address are
    // skipped.
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

} // namespace

CodeMemory codeMemoryForReply(const std::string& reply, int unknownSize)
{
    // A size of 0 means the reply names no known chip.
    if (const int size = codeSizeForReply(reply))
        return {chipTypeForReply(reply), size};
    return {"chip bertanda " + reply + "H", unknownSize};
}

std::optional<std::string> imageFitProblem(const ImageTable& table, const CodeMemory& memory)
{
    std::optional<int> lowestOutside;
    for (int r = 0; r < table.rowCount(); ++r) {
        const auto address = hexNumber(table.row(r).address);
        if (address && *address >= memory.size && (!lowestOutside || *address < *lowestOutside))
            lowestOutside = address;
    }
    if (!lowestOutside)
        return std::nullopt;
    // With a size of 0x1000 and a lowest outside row of 1234, the message names 1234H, the range
    // 0000H-0FFFH and 4 KB.
    return "Program tidak muat di " + memory.chipName + ": alamat " + hexAddress(*lowestOutside) + "H di luar 0000H-"
        + hexAddress(memory.size - 1) + "H (" + std::to_string(memory.size / 1024) + " KB).";
}

bool hasConflictingBytes(const std::vector<HexRecord>& records)
{
    // Addresses lie below 64 KB (the records are checked for that); -1: not given yet.
    std::vector<int> given(0x10000, -1);
    for (const auto& record : records) {
        int address = record.address;
        for (const std::uint8_t value : record.bytes) {
            // The mask keeps every index inside the table. Bytes are compared as values, so the
            // letter case of the text plays no part.
            int& seen = given[std::size_t(address++) & 0xFFFF];
            if (seen >= 0 && seen != value)
                return true;
            seen = value;
        }
    }
    return false;
}

} // namespace vesk
