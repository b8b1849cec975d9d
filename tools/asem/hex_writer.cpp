/*
 * Writes a code image as Intel HEX. The used flags are scanned for runs of consecutive used
 * addresses, and each run goes to the record writer with its start address. Unused gaps give no
 * records, and the end record and a newline close the text.
 */
#include "hex_writer.h"

#include "intelhex/intel_hex.h"

namespace vesk::asem {

std::string intelHex(const CodeImage& image)
{
    std::string out;
    std::uint32_t address = 0;
    while (address < CodeImage::kSize) {
        if (!image.used[address]) {
            ++address;
            continue;
        }
        std::uint32_t end = address;
        while (end < CodeImage::kSize && image.used[end]) ++end;
        intelhex::appendDataRecords(out, std::uint16_t(address),
                                    std::span(image.bytes).subspan(address, end - address));
        address = end;
    }
    out += intelhex::EndRecordText;
    out += '\n';
    return out;
}

} // namespace vesk::asem
