/*
 * Writes an image as Intel HEX data records of up to 16 bytes, each with its checksum, followed by
 * the end record.
 */
#include "intel_hex.h"

#include "link/prog51.h"

#include <algorithm>

void writeIntelHex(std::ostream& out, const std::vector<std::uint8_t>& bytes)
{
    using vesk::hexByte;
    for (std::size_t address = 0; address < bytes.size(); address += 16) {
        const std::size_t count = std::min<std::size_t>(16, bytes.size() - address);
        // The checksum sums the count, both address bytes, the record type 0 and the data; the
        // record takes the two's complement. For 16 bytes at 0x0010 the sum starts at 0x10 + 0x00
        // + 0x10.
        unsigned sum = unsigned(count) + (address >> 8) + (address & 0xFF);
        out << ':' << hexByte(int(count)) << vesk::hexAddress(int(address)) << "00";
        for (std::size_t i = 0; i < count; ++i) {
            out << hexByte(bytes[address + i]);
            sum += bytes[address + i];
        }
        out << hexByte(int(-sum)) << '\n';
    }
    out << ":00000001FF\n";
}
