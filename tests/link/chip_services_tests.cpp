/*
 * Tests the chip services (identify, erase, memory read and blank check) over a parallel cable,
 * against a simulated chip, a scripted port and a recording ppdev backend. RecordingProgress and
 * RecordingTable take the place of the dialog and the memory table, keeping every call so that the
 * order of label changes, shows and hides and the text of each cell can be checked.
 * SimulatedServices opens a hookup on a simulated chip whose memory file lives in a per-process
 * temporary directory, which is removed after each test. UnknownChip scripts three replies, so the
 * walks stop at address 0000. After each service on the simulated hookup, the control register is
 * expected back at FFH.
 */
#include "link/chip_services.h"
#include "link/parallel_cable.h"
#include "programmers/programmer_entries.h"
#include "scripted_port.h"
#include "../platform/recording_ppdev.h"
#include "platform/ppdev_port.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <unistd.h>

using namespace vesk;
namespace fs = std::filesystem;

namespace {

// Records what the services show.
struct RecordingProgress final : ProgressView {
    std::vector<std::string> captions, addresses, reads;
    std::vector<std::string> events; // show, hide, labels:AWR
    // -1 marks a range or position that was never set.
    int maximum = -1, position = -1;

    void setCaption(const std::string& text) override { captions.push_back(text); }
    void setAddressText(const std::string& text) override { addresses.push_back(text); }
    void setReadText(const std::string& text) override { reads.push_back(text); }
    void setLabelsVisible(bool a, bool w, bool r) override
    {
        // Each flag becomes its letter or '-', e.g. (false, true, false) records labels:-W-.
        events.push_back(std::string("labels:") + (a ? 'A' : '-') + (w ? 'W' : '-') + (r ? 'R' : '-'));
    }
    // Only the maximum is kept and the minimum is ignored.
    void setProgressRange(int, int max) override { maximum = max; }
    void setProgress(int value) override { position = value; }
    void show() override { events.push_back("show"); }
    void hide() override { events.push_back("hide"); }
};

struct RecordingTable final : MemoryTableView {
    std::map<std::pair<int, int>, std::string> cells;
    int rows = 0;
    bool shown = false;
    void setCell(int row, int column, const std::string& text) override { cells[{row, column}] = text; }
    void setRowCount(int count) override { rows = count; }
    void show() override { shown = true; }
    // This uses operator[], so reading an unset cell inserts an empty entry that then counts in
    // cells.size().
    std::string at(int row, int column) { return cells[{row, column}]; }
};

class SimulatedServices : public ::testing::Test {
protected:
    std::unique_ptr<Hookup> open(ChipModel model, SimFault fault = {})
    {
        ProgrammerOptions options;
        options.simulatedChip = model;
        options.fault = fault;
        // Each chip model gets its own memory file, so the two models looped over in one test do
        // not share contents.
        options.chipFile = dir / ("chip-" + std::to_string(int(model)) + ".bin");
        std::string error;
        auto programmer = openHookup(PortSelection{}, options, &error);
        // A failed open reports its error text but still returns the null pointer, so the test
        // fails at the first use.
        EXPECT_TRUE(programmer) << error;
        return programmer;
    }
    // Tests expect this to read FFH after every service, failed or not.
    static std::uint8_t control(Hookup& programmer) { return programmer.port()->read(ControlPort); }

    void SetUp() override
    {
        // The process id keeps concurrent test runs from sharing or deleting each other's
        // directory.
        dir = fs::temp_directory_path() / ("vesk-services-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

} // namespace

TEST(SignatureTable, NamesTheFiveChipsAndNothingElse)
{
    const std::pair<const char*, const char*> table[] = {
        {"51", "AT89S51"}, {"52", "AT89S52"}, {"53", "AT89S53"}, {"82", "AT89S8252"},
        {"83", "AT89S8253"}, {"FF", ""}, {"00", ""}, {"1E", ""}};
    for (const auto& [reply, type] : table)
        EXPECT_EQ(chipTypeForReply(reply), type) << reply;
}

TEST_F(SimulatedServices, IdentifiesBothChipsAndLeavesTheCableReleased)
{
    for (auto [model, type] : {std::pair{ChipModel::AT89S51, "AT89S51"}, std::pair{ChipModel::AT89S52, "AT89S52"}}) {
        auto programmer = open(model);
        const ChipIdentity identity = identifyChip(programmer->programmer());
        EXPECT_EQ(identity.outcome, ServiceOutcome::Done);
        EXPECT_EQ(identity.chipType, type);
        EXPECT_EQ(control(*programmer), 0xFF);
        EXPECT_EQ(programmer->port()->read(DataPort) & 0x88, 0x08) << "RST low, enable high";
    }
}

TEST_F(SimulatedServices, NoChipIsReportedAndThePortClosed)
{
    auto programmer = open(ChipModel::AT89S52, SimFault{SimFault::Kind::NoChip});
    EXPECT_EQ(identifyChip(programmer->programmer()).outcome, ServiceOutcome::NoAnswer);
    EXPECT_EQ(control(*programmer), 0xFF);
    EXPECT_EQ(eraseChip(programmer->programmer()), ServiceOutcome::NoAnswer);
    EXPECT_EQ(control(*programmer), 0xFF);

    RecordingProgress progress;
    RecordingTable table;
    EXPECT_EQ(readMemory(programmer->programmer(), progress, table), ServiceOutcome::NoAnswer);
    EXPECT_EQ(blankCheck(programmer->programmer(), progress).outcome, ServiceOutcome::NoAnswer);
    // With no chip, the read and the blank check fail before the dialog or the table is touched.
    EXPECT_TRUE(progress.events.empty()) << "the dialog's labels stay as they were";
    EXPECT_TRUE(table.cells.empty());
    EXPECT_EQ(control(*programmer), 0xFF);
}

TEST_F(SimulatedServices, EraseEmptiesTheChip)
{
    auto programmer = open(ChipModel::AT89S52);
    programmer->chip()->setMemory(0x0005, 0x12);
    programmer->chip()->setMemory(0x1FFF, 0x34);
    EXPECT_EQ(eraseChip(programmer->programmer()), ServiceOutcome::Done);
    for (std::uint8_t byte : programmer->chip()->memory())
        ASSERT_EQ(byte, 0xFF);
    EXPECT_EQ(control(*programmer), 0xFF);
}

TEST_F(SimulatedServices, MemoryReadFillsOneRowPerSixteenBytes)
{
    struct Case {
        ChipModel model;
        int lastRow, maximum, pages;
    };
    // Row 0 is left unfilled, and each later row holds 16 bytes, so 4096 bytes end at row 256 and
    // 8192 at row 512. maximum is the last address, and pages is the size divided by 256.
    for (const Case c : {Case{ChipModel::AT89S51, 256, 4095, 16}, Case{ChipModel::AT89S52, 512, 8191, 32}}) {
        auto programmer = open(c.model);
        programmer->chip()->setMemory(0x0011, 0xA5);
        programmer->chip()->setMemory(c.maximum, 0x5A);
        RecordingProgress progress;
        RecordingTable table;
        ASSERT_EQ(readMemory(programmer->programmer(), progress, table), ServiceOutcome::Done);

        // Programming Enable, the signature, then each page instruction once.
        EXPECT_EQ(programmer->chip()->instructionCount(), std::uint64_t(2 + c.pages));
        EXPECT_EQ(table.rows, c.lastRow + 1);
        EXPECT_EQ(progress.maximum, c.maximum);
        EXPECT_EQ(progress.position, c.maximum);
        // Row r holds address (r-1)*16 in column 0 and the byte at (r-1)*16+c-1 in column c. So
        // 0011H lands in row 2, column 2, and the last address in row lastRow, column 16.
        EXPECT_EQ(table.at(1, 0), "   0000");
        EXPECT_EQ(table.at(2, 0), "   0010");
        EXPECT_EQ(table.at(2, 2), " A5");
        EXPECT_EQ(table.at(c.lastRow, 16), " 5A");
        EXPECT_EQ(table.cells.size(), std::size_t(c.lastRow) * 17);
        // The labels are hidden before the dialog is shown and restored after it is hidden.
        EXPECT_EQ(progress.events, (std::vector<std::string>{"labels:---", "show", "hide", "labels:AWR"}));
        EXPECT_EQ(progress.captions.back(), std::string("Membaca Memory AT89S") + (c.model == ChipModel::AT89S51 ? "51" : "52"));
        EXPECT_TRUE(table.shown);
        EXPECT_EQ(control(*programmer), 0xFF);
    }
}

TEST_F(SimulatedServices, BlankCheckStopsAtTheFirstProgrammedByte)
{
    auto programmer = open(ChipModel::AT89S52);
    RecordingProgress erased;
    const auto blank = blankCheck(programmer->programmer(), erased);
    EXPECT_TRUE(blank.blank);
    // A blank chip shows every one of its 8192 addresses.
    EXPECT_EQ(erased.addresses.size(), 8192u);
    EXPECT_EQ(erased.captions.back(), "Memory masih Kosong.");

    programmer->chip()->setMemory(0x0005, 0x00);
    RecordingProgress programmed;
    const std::int64_t before = programmer->clock().nowUs();
    const auto result = blankCheck(programmer->programmer(), programmed);
    EXPECT_FALSE(result.blank);
    // The walk stops at the first byte that is not FFH, so addresses 0 to 5 are shown, six in all.
    EXPECT_EQ(result.address, 5);
    EXPECT_EQ(programmed.addresses.size(), 6u);
    EXPECT_EQ(programmed.addresses.back(), "Alamat : 0005");
    EXPECT_EQ(programmed.reads.back(), "Baca : 00");
    EXPECT_EQ(programmed.captions.back(), "Memory masih terisi Program.");
    EXPECT_GE(programmer->clock().nowUs() - before, 3'000'000) << "the result stays for 3 s";
    EXPECT_EQ(control(*programmer), 0xFF);
}

namespace {

// A chip that answers the enable echo and then an unknown signature: the walks
// then cover address 0000 alone.
struct UnknownChip : ::testing::Test {
    test::ScriptedPort port;
    ModelClock clock;
    // Built from port and clock, so it must stay declared after them.
    ParallelCable link{port, clock};

    void SetUp() override
    {
        port.reply(0x69); // enable echo
        port.reply(0x07); // signature
        port.reply(0x3C); // the byte at 0000
    }
    int pageInstructions() const
    {
        // Counts 8-bit groups equal to 00110000, taken only at multiples of 8 from the start of
        // the clocked bits.
        const std::string bits = port.clockedBits();
        int count = 0;
        for (std::size_t i = 0; i + 8 <= bits.size(); i += 8)
            count += bits.compare(i, 8, "00110000") == 0;
        return count;
    }
};

} // namespace

TEST_F(UnknownChip, MemoryReadCoversOneByte)
{
    RecordingProgress progress;
    RecordingTable table;
    table.cells[{1, 5}] = " 77"; // left from an earlier read: not cleared
    ASSERT_EQ(readMemory(link, progress, table), ServiceOutcome::Done);
    EXPECT_EQ(table.rows, 2);
    EXPECT_EQ(table.at(1, 0), "   0000");
    EXPECT_EQ(table.at(1, 1), " 3C");
    EXPECT_EQ(table.at(1, 5), " 77");
    // A single byte gives a progress maximum of 0 and a table with one data row after row 0.
    EXPECT_EQ(progress.maximum, 0);
    EXPECT_EQ(pageInstructions(), 1);
}

// A port that fails under a service is reported as such (not read as FFH, which
// would look like "no chip"), after the job has let the target go and given the port back.
TEST(PortFailure, EndsTheJobAndReachesTheCaller)
{
    test::RecordingPpdev ppdev;
    std::string error;
    auto port = PpdevPort::open("/dev/parport0", &error, ppdev);
    ASSERT_TRUE(port) << error;
    ModelClock clock;
    ParallelCable cable(*port, clock);
    ppdev.failing = "PPRSTATUS";
    // The log is cleared after open so that it starts with this job's claim.
    ppdev.calls.clear();
    try {
        identifyChip(cable);
        ADD_FAILURE() << "the failure did not reach the caller";
    } catch (const PortError& failure) {
        EXPECT_EQ(std::string(failure.what()), "Port paralel /dev/parport0 gagal (PPRSTATUS): Input/output error");
    }
    // Even though the status read threw, the log must still end with the cable's control write and
    // then the release.
    ASSERT_GE(ppdev.calls.size(), 3u);
    EXPECT_EQ(ppdev.calls.front(), "PPCLAIM");
    EXPECT_EQ(ppdev.calls[ppdev.calls.size() - 2], "PPWCONTROL=0F") << "the cable closed";
    EXPECT_EQ(ppdev.calls.back(), "PPRELEASE") << "the port given back";
}
