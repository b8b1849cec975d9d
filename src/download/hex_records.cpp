/*
 * Parses Intel HEX text line by line into HexRecords. It keeps the current extended-address base
 * so that each data record gets its absolute address. The first non-empty line not starting with
 * ':' ends the text, and any unreadable record voids the whole result.
 */
#include "hex_records.h"

#include "intelhex/intel_hex.h"
#include "platform/text_lines.h"

namespace vesk {

namespace {
constexpr std::int64_t CodeSpace = 0x10000;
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
        auto read = intelhex::readRecord(line);
        if (!read)
            return std::nullopt;
        HexRecord record;
        switch (read->type) {
        case intelhex::DataRecord:
            record.kind = HexRecord::Kind::Data;
            // For example, base 0 with address FFF0 and 16 bytes ends exactly at 0x10000 and is
            // accepted; one byte more is rejected.
            if (base + read->address + std::int64_t(read->data.size()) > CodeSpace)
                return std::nullopt;
            record.address = int(base + read->address);
            record.bytes = std::move(read->data);
            record.digits = read->dataDigits;
            break;
        case intelhex::EndRecord:
            record.kind = HexRecord::Kind::End;
            break;
        case intelhex::ExtendedSegmentAddress:
        case intelhex::ExtendedLinearAddress:
            if (read->data.size() != 2)
                return std::nullopt;
            // A segment record of 1000 gives a base of 0x10000, so any data after it fails the 64
            // KB check; a linear record of 0000 puts the base back to 0.
            base = std::int64_t(read->data[0] * 256 + read->data[1])
                * (read->type == intelhex::ExtendedSegmentAddress ? 16 : 65536);
            break;
        // Types 03, 05 and unknown types are still pushed, as Other records.
        default:
            break;
        }
        records.push_back(std::move(record));
    }
    return records;
}

} // namespace vesk
