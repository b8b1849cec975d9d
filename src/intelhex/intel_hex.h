#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Intel HEX records as every part of the station reads and writes them.
namespace vesk::intelhex {

enum RecordType : std::uint8_t {
    DataRecord = 0x00,
    EndRecord = 0x01,
    ExtendedSegmentAddress = 0x02,
    StartSegmentAddress = 0x03,
    ExtendedLinearAddress = 0x04,
    StartLinearAddress = 0x05,
};

// The end record every file closes with.
inline constexpr std::string_view EndRecordText = ":00000001FF";
// The most data bytes the station writes into one record.
inline constexpr std::size_t BytesPerRecord = 16;

struct Record {
    std::uint8_t type = DataRecord;
    std::uint16_t address = 0;
    std::vector<std::uint8_t> data;
    // The data field as the text spells it (letter case kept); points into the
    // line that was read.
    std::string_view dataDigits;
};

// One record line without its line break: ':' then count, address, type, data and
// checksum in hexadecimal digits of either case; blanks and tabs after the
// checksum are ignored. Nothing when the line is not a whole record: another
// character, a length that does not match the count, or a wrong checksum.
std::optional<Record> readRecord(std::string_view line);

// The record's text: upper-case digits, no line break.
std::string recordText(std::uint8_t type, std::uint16_t address, std::span<const std::uint8_t> data);

// Data records for bytes placed from address on, at most BytesPerRecord a
// record, each line ended by lineEnd. The bytes must lie inside 64 KB. With
// omitted given, a record whose bytes all equal it is left out (erased code
// memory, FFH, need not be written down).
void appendDataRecords(std::string& out, std::uint16_t address, std::span<const std::uint8_t> bytes,
                       std::string_view lineEnd = "\n", std::optional<std::uint8_t> omitted = {});

// A whole file of bytes placed from address on: the data records (omitted as
// appendDataRecords leaves them out) and the end record.
std::string imageText(std::uint16_t address, std::span<const std::uint8_t> bytes, std::string_view lineEnd = "\n",
                      std::optional<std::uint8_t> omitted = {});

} // namespace vesk::intelhex
