#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vesk {

// One Intel HEX record as the image loader uses it.
struct HexRecord {
    enum class Kind { Data, End, Other };
    Kind kind = Kind::Other;
    int address = 0;                 // code address of the first data byte (extended addresses applied)
    std::vector<std::uint8_t> bytes; // the data bytes
    std::string_view digits;         // the data as the text spells it (letter case kept), into the text read
};

// The records the image loader reads: every line up to the first one that does not
// begin with ':' (empty lines skipped). The whole of that text is checked before
// anything is used, and any fault makes the result empty (the user sees "Error
// File"): a character that is not a hexadecimal digit, a line shorter or longer
// than its byte count says, a wrong checksum, an address record (types 02, 04)
// that is not two bytes long, or data that would lie past 64 KB. Extended address
// records move the data records after them; types 03 and 05 and unknown types are
// returned as Other.
std::optional<std::vector<HexRecord>> readHexRecords(std::string_view text);

} // namespace vesk
