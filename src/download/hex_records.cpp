#include "hex_records.h"

#include "platform/text_lines.h"

#include <cctype>
#include <cstdint>

namespace vesk {

namespace {

constexpr std::int64_t CodeSpace = 0x10000;

enum RecordType { DataType = 0x00, EndType = 0x01, SegmentType = 0x02, LinearType = 0x04 };

int hexValue(std::string_view digits)
{
    int value = 0;
    for (char c : digits)
        value = value * 16 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10);
    return value;
}

// The record's bytes after ':' (count, address, type, data, checksum), or nullopt
// when the text is not a whole, well-formed record.
std::optional<std::vector<int>> recordBytes(std::string_view record)
{
    record.remove_suffix(record.size() - (record.find_last_not_of(" \t") + 1));
    if (record.size() < 10 || record.size() % 2 != 0)
        return std::nullopt;
    for (char c : record) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    }
    std::vector<int> bytes;
    int sum = 0;
    for (std::size_t i = 0; i < record.size(); i += 2) {
        bytes.push_back(hexValue(record.substr(i, 2)));
        sum += bytes.back();
    }
    if (std::size_t(bytes[0]) + 5 != bytes.size() || sum % 256 != 0)
        return std::nullopt;
    return bytes;
}

} // namespace

std::optional<std::vector<HexRecord>> readHexRecords(std::string_view text)
{
    std::vector<HexRecord> records;
    std::int64_t base = 0;
    for (auto line : textLines(text)) {
        if (line.empty())
            continue;
        if (line.front() != ':')
            break;
        const auto bytes = recordBytes(line.substr(1));
        if (!bytes)
            return std::nullopt;
        const int count = (*bytes)[0];
        const int type = (*bytes)[3];
        HexRecord record;
        switch (type) {
        case DataType:
            record.kind = HexRecord::Kind::Data;
            if (const auto address = base + (*bytes)[1] * 256 + (*bytes)[2]; address + count <= CodeSpace)
                record.address = int(address);
            else
                return std::nullopt;
            for (int i = 0; i < count; ++i)
                record.bytes.emplace_back(line.substr(9 + 2 * std::size_t(i), 2));
            break;
        case EndType:
            record.kind = HexRecord::Kind::End;
            break;
        case SegmentType:
        case LinearType:
            if (count != 2)
                return std::nullopt;
            base = std::int64_t((*bytes)[4] * 256 + (*bytes)[5]) * (type == SegmentType ? 16 : 65536);
            break;
        default:
            break;
        }
        records.push_back(std::move(record));
    }
    return records;
}

} // namespace vesk
