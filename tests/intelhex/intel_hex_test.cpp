/*
 * Tests the Intel HEX writer and reader. recordText builds one upper-case record with its
 * checksum. imageText cuts an image into 16-byte data records closed by the end record, and can
 * drop records made only of an omitted byte. readRecord accepts only a whole, well-formed record,
 * and a round trip checks that appendDataRecords output reads back at consecutive addresses.
 */
#include "intelhex/intel_hex.h"

#include <gtest/gtest.h>

namespace vesk::intelhex {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(IntelHex, RecordsAreWrittenInUpperCaseWithTheirChecksum)
{
    EXPECT_EQ(recordText(DataRecord, 0x0000, Bytes{0x02, 0x00, 0x30}), ":03000000020030CB");
    EXPECT_EQ(recordText(DataRecord, 0x0010, Bytes{0x75, 0x80}), ":020010007580F9");
    EXPECT_EQ(recordText(EndRecord, 0, {}), EndRecordText);
    EXPECT_EQ(recordText(ExtendedLinearAddress, 0, Bytes{0x00, 0x01}), ":020000040001F9");
}

TEST(IntelHex, AnImageIsCutIntoRecordsOfSixteenBytesAndClosedByTheEndRecord)
{
    Bytes bytes(33);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = std::uint8_t(0xF0 + i);
    // 33 bytes from FFDF give 16 bytes at FFDF, 16 at FFEF and the last one at FFFF.
    EXPECT_EQ(imageText(0xFFDF, bytes, "\r\n"),
              ":10FFDF00F0F1F2F3F4F5F6F7F8F9FAFBFCFDFEFF9A\r\n"
              ":10FFEF00000102030405060708090A0B0C0D0E0F8A\r\n"
              ":01FFFF0010F1\r\n"
              ":00000001FF\r\n");
    EXPECT_EQ(imageText(0, {}), ":00000001FF\n");
}

// Only a record made wholly of the omitted byte is left out: one other byte keeps
// the whole record, and without an omitted byte every record is written.
TEST(IntelHex, RecordsOfTheOmittedByteAreLeftOut)
{
    Bytes bytes(16 * 4 + 3, 0xFF);
    bytes[16 + 15] = 0x00;
    bytes[16 * 4] = 0x00;
    // 67 bytes from 0100 would give records at 0100, 0110, 0120 and 0130 plus a 3-byte one at
    // 0140. The 00 at index 31 keeps 0110 and the 00 at index 64 keeps 0140, while the all-FF
    // records at 0100, 0120 and 0130 are dropped.
    EXPECT_EQ(imageText(0x0100, bytes, "\n", 0xFF),
              ":10011000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF00EE\n"
              ":0301400000FFFFBE\n"
              ":00000001FF\n");
    EXPECT_EQ(imageText(0, Bytes(32, 0xFF), "\n", 0xFF), ":00000001FF\n");
    EXPECT_EQ(imageText(0, Bytes(2, 0xFF), "\n", std::nullopt), ":02000000FFFF00\n:00000001FF\n");
}

TEST(IntelHex, WhatIsWrittenReadsBack)
{
    std::string text;
    const Bytes bytes = {0x00, 0xFF, 0x5A, 0xA5, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x01, 0x80, 0x7F, 0xFE, 0x42};
    appendDataRecords(text, 0x1FF8, bytes);
    Bytes read;
    std::uint32_t next = 0x1FF8;
    for (std::size_t start = 0; start < text.size();) {
        const auto end = text.find('\n', start);
        // Each line must read as one whole record whose address continues where the previous
        // record's data ended.
        const auto record = readRecord(std::string_view(text).substr(start, end - start));
        ASSERT_TRUE(record);
        EXPECT_EQ(record->type, DataRecord);
        EXPECT_EQ(record->address, next);
        next += std::uint32_t(record->data.size());
        read.insert(read.end(), record->data.begin(), record->data.end());
        start = end + 1;
    }
    EXPECT_EQ(read, bytes);
}

TEST(IntelHex, ReadingKeepsTheSpellingOfTheData)
{
    const auto record = readRecord(":02000000abcd86 \t");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->data, (Bytes{0xAB, 0xCD}));
    EXPECT_EQ(record->dataDigits, "abcd");
    const auto end = readRecord(":00000001ff");
    ASSERT_TRUE(end);
    EXPECT_EQ(end->type, EndRecord);
    EXPECT_TRUE(end->data.empty());
}

TEST(IntelHex, WhatIsNoWholeRecordIsNotRead)
{
    // Each line breaks one rule: no mark, a missing or wrong checksum, too short or too long for
    // its byte count, a non-hex or blank character, or a cut-off record.
    for (const char* line : {"", ":", "03000000020030CB", ":03000000020030CC", ":03000000020030", ":0300000002003000CB",
                             ":0300000002G030CB", ":03000000 020030CB", ":0", ":00000001F", ":00000001FF0",
                             ":-3000000020030CB", ": 3000000020030CB"}) {
        EXPECT_FALSE(readRecord(line)) << '"' << line << '"';
    }
}

} // namespace
} // namespace vesk::intelhex
