#include "hex_writer.h"

namespace vesk::asem {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";
constexpr std::uint32_t kMaxRecord = 16;

void putByte(std::string& out, std::uint8_t byte, std::uint8_t& sum)
{
    out.push_back(kDigits[byte >> 4]);
    out.push_back(kDigits[byte & 0xF]);
    sum = std::uint8_t(sum + byte);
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
        std::uint8_t sum = 0;
        out.push_back(':');
        putByte(out, std::uint8_t(count), sum);
        putByte(out, std::uint8_t(address >> 8), sum);
        putByte(out, std::uint8_t(address), sum);
        putByte(out, 0, sum);
        for (std::uint32_t i = 0; i < count; ++i) putByte(out, image.bytes[address + i], sum);
        std::uint8_t ignored = 0;
        putByte(out, std::uint8_t(-sum), ignored);
        out.push_back('\n');
        address += count;
    }
    out += ":00000001FF\n";
    return out;
}

} // namespace vesk::asem
