/*
 * Tests loadHexImage, which reads Intel HEX text into an ImageTable of one row per data byte and
 * then calls a start callback that stands for the chip download. The load helper seeds row 0 with
 * leftovers from an earlier download. It runs the loader with a callback that records the table's
 * row count at each start and answers with chipAnswers. It then collects the non-blank rows and
 * checks that every readBack cell was cleared. The cases pin the outcomes Loaded, NoData, Empty,
 * ErrorFile and Stopped, and show that the whole text is read and checked before the start is
 * called, at most once.
 */
#include "download/hex_loader.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>; // address, data

struct Loaded {
    HexLoad result;
    Rows rows;
    int rowCount = 0;
    // An empty list means the download was never started.
    std::vector<int> startsAtRowCount; // the table's row count at each download start
    bool readBackEmpty = true;
};

std::string repeated(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

Loaded load(const std::string& text, bool chipAnswers = true)
{
    ImageTable table;
    // Seeding row 0 shows that the loader clears a previous download's address, data and readBack.
    // When nothing loads, the table is left at one blank row.
    table.row(0) = {"FFFF", "EE", "DD"}; // whatever an earlier download left
    Loaded loaded;
    loaded.result = loadHexImage(text, table, [&] {
        loaded.startsAtRowCount.push_back(table.rowCount());
        return chipAnswers;
    });
    loaded.rowCount = table.rowCount();
    for (int r = 0; r < table.rowCount(); ++r) {
        const auto& row = table.row(r);
        // Blank rows are skipped here, so rowCount, not rows, tells how many rows the table kept.
        if (!row.address.empty() || !row.data.empty())
            loaded.rows.emplace_back(row.address, row.data);
        loaded.readBackEmpty = loaded.readBackEmpty && row.readBack.empty();
    }
    return loaded;
}

TEST(HexLoader, WorkedExample)
{
    // Traced: the first record has byte count 03, address 0000, type 00 and data 02 00 30. The sum
    // 03+00+00+00+02+00+30 is 0x35, whose two's complement 0xCB is the checksum. The second record
    // puts 75 and 80 at 0010 and 0011, giving five rows, and the end record fires the single start
    // after all five are in.
    const auto loaded = load(":03000000020030CB\r\n:020010007580F9\r\n:00000001FF\r\n");
    EXPECT_EQ(loaded.result, HexLoad::Loaded);
    EXPECT_EQ(loaded.rows, (Rows{{"0000", "02"}, {"0001", "00"}, {"0002", "30"}, {"0010", "75"}, {"0011", "80"}}));
    EXPECT_EQ(loaded.rowCount, 5);
    EXPECT_TRUE(loaded.readBackEmpty);
    EXPECT_EQ(loaded.startsAtRowCount, std::vector<int>{5});
}

// Worked cases: segment 0100 times 16 is 0x1000, so data at 0005 lands at 1005. Record 10FFF0 puts
// sixteen bytes at FFF0 through FFFF, the last address a four-digit row holds. A starts list stays
// empty when no end record is read after data.
TEST(HexLoader, ValidFilesLoadRecordByRecord)
{
    const struct {
        const char* name;
        std::string text;
        Rows rows;
        int rowCount;
        std::vector<int> starts;
    } cases[] = {
        {"byte count 00 adds no row", ":00001000F0\n:0100200011CE\n:00000001FF\n", {{"0020", "11"}}, 1, {1}},
        {"records after the end record still load into the one download, which starts once",
         ":020010007580F9\n:00000001FF\n:0100200011CE\n:00000001FF\n",
         {{"0010", "75"}, {"0011", "80"}, {"0020", "11"}},
         3,
         {3}},
        {"the start waits for an end record with data before it",
         ":00000001FF\n:0100200011CE\n:00000001FF\n:00000001FF\n", {{"0020", "11"}}, 1, {1}},
        {"a thousand end records start one download", ":0100200011CE\n" + repeated(":00000001FF\n", 1000),
         {{"0020", "11"}}, 1, {1}},
        {"lower-case digits are read and data keeps its case", ":01001a0012d3\n:02000000abcd86\n:00000001FF\n",
         {{"001A", "12"}, {"0000", "ab"}, {"0001", "cd"}},
         3,
         {3}},
        {"lower-case byte count", ":0a00100000010203040506070809b9\n", {}, 10, {}},
        {"a line not starting with ':' ends loading, without end record",
         ":0100200011CE\n ;comment\n:0100000055AA\n:00000001FF\n",
         {{"0020", "11"}},
         1,
         {}},
        {"empty lines are skipped", "\n:0100200011CE\n\n\n:00000001FF", {{"0020", "11"}}, 1, {1}},
        {"types 03 and 05 give no rows", ":0400000300001234B3\n:0400000500001234B1\n:0100000055AA\n:00000001FF\n",
         {{"0000", "55"}},
         1,
         {1}},
        {"a zero extended address gives no rows of its own", ":020000040000FA\n:0100000055AA\n:00000001FF\n",
         {{"0000", "55"}},
         1,
         {1}},
        {"an extended segment address inside 64 KB moves the data", ":020000020100FB\n:0100050042B8\n",
         {{"1005", "42"}},
         1,
         {}},
        {"data up to the last address of 64 KB", ":10FFF000000102030405060708090A0B0C0D0E0F89\n", {}, 16, {}},
        {"trailing blanks after the checksum", ":0100200011CE  \n", {{"0020", "11"}}, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto loaded = load(c.text);
        EXPECT_EQ(loaded.result, HexLoad::Loaded);
        // Cases that list no rows check only the count, which is how records with many bytes are
        // covered.
        if (!c.rows.empty()) {
            EXPECT_EQ(loaded.rows, c.rows);
        }
        EXPECT_EQ(loaded.rowCount, c.rowCount);
        EXPECT_EQ(loaded.startsAtRowCount, c.starts);
    }
}

// A sound file without a data byte has nothing to program: the chip is neither
// erased nor written, however many end records there are.
TEST(HexLoader, AFileWithoutDataStartsNothing)
{
    // The last text gives NoData rather than ErrorFile because a line not starting with ':' ends
    // the reading, as the valid cases show.
    const std::string texts[] = {":00000001FF\n", repeated(":00000001FF\r\n", 1000), ":00001000F0\n:00000001FF\n",
                                 ":020000040000FA\n:0400000300001234B3\n:00000001FF\n", "no record at all\n"};
    for (const auto& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        const auto loaded = load(text);
        EXPECT_EQ(loaded.result, HexLoad::NoData);
        EXPECT_TRUE(loaded.startsAtRowCount.empty());
        EXPECT_TRUE(loaded.rows.empty());
        EXPECT_EQ(loaded.rowCount, 1);
    }
}

TEST(HexLoader, EmptyTextOnlyEmptiesTheTable)
{
    const auto loaded = load("");
    EXPECT_EQ(loaded.result, HexLoad::Empty);
    EXPECT_TRUE(loaded.rows.empty());
    EXPECT_EQ(loaded.rowCount, 1);
    EXPECT_TRUE(loaded.readBackEmpty);
    EXPECT_TRUE(loaded.startsAtRowCount.empty());
}

// Range cases worked through: linear address 0001 moves data up by 64 KB to 0x10000. Segment 0FFF
// times 16 is 0xFFF0, and adding 0010 gives 0x10000. Seventeen bytes from FFF0 end at 0x10000. A
// fault after an end record still prevents the start, so the whole text must be checked first.
TEST(HexLoader, AFaultAnywhereIsErrorFileBeforeAnythingStarts)
{
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"wrong checksum", ":03000000020030CB\n:020010007580F8\n:00000001FF\n"},
        {"line shorter than its byte count", ":03000000020030\n:00000001FF\n"},
        {"line longer than its byte count", ":0100200011CE00\n:00000001FF\n"},
        {"non-hex character in the data", ":0300000002G030CB\n:00000001FF\n"},
        {"blank inside the record", ":03000000 020030CB\n:00000001FF\n"},
        {"byte count not hexadecimal", ":0G000000020030CB\n"},
        {"address cut short to nothing", ":00000001FF\n:01\n"},
        {"record mark alone", ":\n"},
        {"extended linear address moves data past 64 KB", ":020000040001F9\n:0100000055AA\n:00000001FF\n"},
        {"extended segment address moves data past 64 KB", ":020000020FFFEE\n:0100100001EE\n:00000001FF\n"},
        {"record crossing the end of 64 KB", ":11FFF000000102030405060708090A0B0C0D0E0F1078\n"},
        {"fault after the end record", ":0100000055AA\n:00000001FF\n:0100200011CF\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto loaded = load(c.text);
        EXPECT_EQ(loaded.result, HexLoad::ErrorFile);
        EXPECT_TRUE(loaded.startsAtRowCount.empty()) << "the chip must not be touched";
        EXPECT_TRUE(loaded.rows.empty());
        EXPECT_EQ(loaded.rowCount, 1);
    }
}

TEST(HexLoader, AStartWithoutAnswerStopsTheLoad)
{
    // The start comes once, with both data rows already in the table, and its false answer turns
    // the result into Stopped.
    const auto loaded = load(":0100000055AA\n:00000001FF\n:0100200011CE\n:00000001FF\n", false);
    EXPECT_EQ(loaded.result, HexLoad::Stopped);
    EXPECT_EQ(loaded.startsAtRowCount, std::vector<int>{2});
}

} // namespace
} // namespace vesk
