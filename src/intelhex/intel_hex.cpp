/*
 * Reads and writes Intel HEX records. readRecord decodes one line into its type, 16-bit address,
 * data bytes and the data's own digits after checking the length and checksum. recordText builds
 * one record line with upper-case digits and its checksum. appendDataRecords splits a run of bytes
 * into records of at most BytesPerRecord bytes, optionally skipping records made only of one byte
 * value, and imageText adds the end record after them.
 */
#include "intel_hex.h"

#include <algorithm>
#include <cassert>

namespace vesk::intelhex {

namespace {

constexpr char Digits[] = "0123456789ABCDEF";
// Count, two address bytes, type and checksum around the data.
constexpr std::size_t FrameBytes = 5;

// Both letter cases are accepted; -1 marks any other character.
int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

void appendByte(std::string& out, std::uint8_t byte)
{
    out.push_back(Digits[byte >> 4]);
    out.push_back(Digits[byte & 0xF]);
}

} // namespace

std::optional<Record> readRecord(std::string_view line)
{
    // Only trailing spaces and tabs are trimmed.
    if (const auto last = line.find_last_not_of(" \t"); last != std::string_view::npos)
        line = line.substr(0, last + 1);
    if (line.empty() || line.front() != ':')
        return std::nullopt;
    const auto digits = line.substr(1);
    // At least the five frame bytes (10 digits) are required, and only whole bytes are accepted.
    if (digits.size() < 2 * FrameBytes || digits.size() % 2 != 0)
        return std::nullopt;

    std::vector<std::uint8_t> bytes(digits.size() / 2);
    unsigned sum = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = digitValue(digits[2 * i]);
        const int low = digitValue(digits[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[i] = std::uint8_t(high * 16 + low);
        sum += bytes[i];
    }
    // The count byte must match the line's length, and all bytes including the checksum must sum
    // to 0 mod 256: ":0100000001FE" gives 1 + 1 + FE = 100H and is accepted.
    if (bytes[0] + FrameBytes != bytes.size() || sum % 256 != 0)
        return std::nullopt;

    Record record;
    record.type = bytes[3];
    record.address = std::uint16_t(bytes[1] << 8 | bytes[2]);
    record.data.assign(bytes.begin() + 4, bytes.end() - 1);
    // The offset of 8 skips the count, address and type digits; the view points into the line and
    // keeps its letter case.
    record.dataDigits = digits.substr(8, 2 * record.data.size());
    return record;
}

std::string recordText(std::uint8_t type, std::uint16_t address, std::span<const std::uint8_t> data)
{
    assert(data.size() <= 0xFF);
    std::string out;
    out.reserve(1 + 2 * (FrameBytes + data.size()));
    out.push_back(':');
    std::uint8_t sum = 0;
    const auto put = [&](std::uint8_t byte) {
        appendByte(out, byte);
        sum = std::uint8_t(sum + byte);
    };
    put(std::uint8_t(data.size()));
    put(std::uint8_t(address >> 8));
    put(std::uint8_t(address));
    put(type);
    for (const auto byte : data)
        put(byte);
    // The checksum is the two's complement of the sum, so a running sum of 02H is written as FE.
    appendByte(out, std::uint8_t(-sum));
    return out;
}

void appendDataRecords(std::string& out, std::uint16_t address, std::span<const std::uint8_t> bytes,
                       std::string_view lineEnd, std::optional<std::uint8_t> omitted)
{
    assert(address + bytes.size() <= 0x10000);
    for (std::size_t at = 0; at < bytes.size(); at += BytesPerRecord) {
        const auto data = bytes.subspan(at, std::min(BytesPerRecord, bytes.size() - at));
        // A chunk made only of the omitted value (for example FFH) gets no record, but the next
        // chunk's address still advances past it.
        if (omitted && std::all_of(data.begin(), data.end(), [&](std::uint8_t byte) { return byte == *omitted; }))
            continue;
        out += recordText(DataRecord, std::uint16_t(address + at), data);
        out += lineEnd;
    }
}

std::string imageText(std::uint16_t address, std::span<const std::uint8_t> bytes, std::string_view lineEnd,
                      std::optional<std::uint8_t> omitted)
{
    std::string out;
    appendDataRecords(out, address, bytes, lineEnd, omitted);
    out += EndRecordText;
    out += lineEnd;
    return out;
}

} // namespace vesk::intelhex
