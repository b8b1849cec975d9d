#include "hex_writer.h"

namespace vesk::asem {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";
constexpr std::uint32_t kMaxRecord = 16;

char* putByte(char* out, std::uint8_t byte, std::uint8_t& sum)
{
    *out++ = kDigits[byte >> 4];
    *out++ = kDigits[byte & 0xF];
    sum = std::uint8_t(sum + byte);
    return out;
}

} // namespace

std::string intelHex(const CodeImage& image)
{
    std::string out;
    std::uint32_t address = 0;
    while (address < CodeImage::kSize) {
        if (!image.used[address]) {
            ++address;
            continue;
        }
        std::uint32_t count = 0;
        while (count < kMaxRecord && address + count < CodeImage::kSize && image.used[address + count]) ++count;
        // A record is formatted in place: ':', count, address, type, data, checksum.
        char record[2 * (5 + kMaxRecord) + 2];
        std::uint8_t sum = 0;
        char* end = record;
        *end++ = ':';
        end = putByte(end, std::uint8_t(count), sum);
        end = putByte(end, std::uint8_t(address >> 8), sum);
        end = putByte(end, std::uint8_t(address), sum);
        end = putByte(end, 0, sum);
        for (std::uint32_t i = 0; i < count; ++i) end = putByte(end, image.bytes[address + i], sum);
        std::uint8_t ignored = 0;
        end = putByte(end, std::uint8_t(-sum), ignored);
        *end++ = '\n';
        out.append(record, std::size_t(end - record));
        address += count;
    }
    out += ":00000001FF\n";
    return out;
}

} // namespace vesk::asem
