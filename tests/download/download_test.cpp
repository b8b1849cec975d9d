/*
 * Drives a Download against a simulated chip opened through openHookup. It feeds Intel hex text to
 * loadHexImage, which calls the download's start, then hands over and calls tick until ticking
 * ends. A RecordingView keeps what the progress window would show, and an ImageTable keeps each
 * row's read-back, so tests check chip memory, table and view together. The clock is a ModelClock,
 * so waits show up as recorded sleeps and as model time in nowUs rather than wall time. Every test
 * calls open first; a second open replaces the hookup and the download but keeps the same view and
 * table.
 */
#include "download/download.h"
#include "download/hex_loader.h"
#include "hex_text.h"
#include "link/prog51.h"
#include "programmers/programmer_entries.h"
#include "recording_view.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace vesk {
namespace {

using test::hexText;
using test::patternImage;

// A download against the simulated AT89S52 in model time.
class DownloadTest : public testing::Test {
protected:
    // Opens a fresh simulated hookup with the given fault and chip model and builds a Download
    // over it. Any earlier hookup and download are released when the new ones are assigned.
    void open(SimFault fault = {}, ChipModel model = ChipModel::AT89S52)
    {
        ProgrammerOptions options;
        options.fault = fault;
        options.simulatedChip = model;
        // A chip file of its own for every chip a test opens.
        options.chipFile = dir.filePath(QString("chip-%1.bin").arg(++chips)).toStdString();
        std::string error;
        programmer = openHookup(PortSelection{}, options, &error);
        ASSERT_TRUE(programmer) << error;
        // The Download reports into the fixture's view and table, so every download a test opens
        // records into the same recorder and the same rows.
        download = std::make_unique<Download>(programmer->programmer(), view, table);
    }

    SimulatedChip& chip() { return *programmer->chip(); }
    // The tests need the simulated hookup's clock to be a ModelClock, since sleeps(),
    // clearSleeps() and nowUs() come from that type.
    ModelClock& clock() { return static_cast<ModelClock&>(programmer->clock()); }

    // "Program ke MCU": the loader with its download start, then the hand-over.
    HexLoad programKeMcu(const std::string& text)
    {
        // The lambda is the start (erase, wait, arm), and the loader calls it only for text it
        // accepts. An ErrorFile or NoData result never reaches the chip, and a start with no
        // answer comes back as Stopped.
        const auto result = loadHexImage(text, table, [this] { return download->start(); });
        // Only a Loaded result is handed over, so after Stopped or ErrorFile the view stays
        // hidden.
        if (result == HexLoad::Loaded)
            download->handOver();
        return result;
    }

    // Each tick handles one row, so the count equals the number of rows ticked; for example, an
    // 8192-byte image gives 8192. The 100000 cap ends the loop if a download keeps ticking.
    int runTicks()
    {
        int ticks = 0;
        for (; download->ticking() && ticks < 100000; ++ticks)
            download->tick();
        return ticks;
    }

    // Compares chip memory from address onward with the image. ASSERT_EQ stops at the first
    // differing byte and reports its address.
    void expectMemory(const std::vector<std::uint8_t>& image, int address = 0)
    {
        for (std::size_t i = 0; i < image.size(); ++i)
            ASSERT_EQ(chip().memory()[address + i], image[i]) << "address " << address + i;
    }

    QTemporaryDir dir;
    int chips = 0;
    std::unique_ptr<Hookup> programmer;
    test::RecordingView view;
    ImageTable table;
    std::unique_ptr<Download> download;
};

TEST_F(DownloadTest, AFullImageProgramsAndVerifiesByteForByte)
{
    open();
    const auto image = patternImage(8192);
    ASSERT_EQ(programKeMcu(hexText(image)), HexLoad::Loaded);
    EXPECT_TRUE(view.visible);
    // The 8192-byte pattern fills the whole AT89S52 range from 0000H to 1FFFH, one row per byte.
    EXPECT_EQ(runTicks(), 8192);

    expectMemory(image);
    EXPECT_EQ(download->outcome(), Download::Outcome::Succeeded);
    EXPECT_EQ(view.caption, "Proses Pengisian Selesai !");
    EXPECT_EQ(view.tone, DownloadView::Tone::Blue);
    EXPECT_EQ(view.button, "Selesai");
    EXPECT_EQ(view.steps, (std::vector<std::string>{"Menghapus Data pada MCU", "Mengisi Program dan Ferivikasi",
                                                    "Proses Pengisian Berhasil"}));
    // Each read-back is kept as two hex digits. Row 8191, the last one, holds the last byte
    // written.
    EXPECT_EQ(table.row(8191).readBack, hexByte(image.back()));
    EXPECT_FALSE(download->ticking());
    // The single start arms the chip once; ticking does not arm it again.
    EXPECT_EQ(download->armed(), 1);
    EXPECT_FALSE(chip().programmingEnabled()) << "the chip is released";
    EXPECT_EQ(programmer->port()->read(ControlPort), Prog51::ControlClosed);
}

TEST_F(DownloadTest, ProgressStepsThroughTheStartThenOnePositionPerRow)
{
    open();
    programKeMcu(hexText({0x11, 0x22, 0x33, 0x44}));
    // For four rows the range is 0 to 6. The start reports positions 0 to 3, and the four ticks
    // report 3, 4, 5 and 6, so row r shows position r + 3.
    EXPECT_EQ(view.range, std::make_pair(0, 6));
    EXPECT_EQ(view.positions, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(download->row(), 0);
    EXPECT_EQ(runTicks(), 4);
    EXPECT_EQ(view.positions, (std::vector<int>{0, 1, 2, 3, 3, 4, 5, 6}));
    EXPECT_EQ(view.address, " Address : 0003");
    EXPECT_EQ(view.write, " Write       : 44");
    EXPECT_EQ(view.read, " Read      : 44");
}

TEST_F(DownloadTest, TheStartErasesWaitsAndArms)
{
    open();
    // A byte set to 00 outside the image reveals the erase: once the start has run, it reads FF.
    chip().setMemory(0x20, 0x00);
    // Sleeps are cleared first, so the last two recorded sleeps belong to the start and the
    // hand-over.
    clock().clearSleeps();
    programKeMcu(":0100000055AA\n:00000001FF\n");
    EXPECT_EQ(chip().memory()[0x20], 0xFF);
    EXPECT_EQ(download->armed(), 1);
    EXPECT_TRUE(download->ticking());
    const auto& sleeps = clock().sleeps();
    ASSERT_GE(sleeps.size(), 2u);
    EXPECT_EQ(sleeps[sleeps.size() - 2], 10) << "the wait before arming";
    EXPECT_EQ(sleeps.back(), 200) << "the hand-over";
}

TEST_F(DownloadTest, AMismatchEndsAtItsRowWithTheRowsBeforeVerified)
{
    open(SimFault{SimFault::Kind::StuckByte, 0x0105});
    const std::vector<std::uint8_t> image = {0x10, 0x21, 0x32, 0x43, 0x54, 0x65, 0x76, 0x87, 0x98, 0xA9};
    programKeMcu(hexText(image, 0x0100));
    // The image starts at 0100H, so the stuck byte at 0105H is row 5. Rows 0 to 5 take six ticks,
    // and the download stops at the tick for row 5.
    EXPECT_EQ(runTicks(), 6);

    EXPECT_EQ(download->outcome(), Download::Outcome::Failed);
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(table.row(r).readBack.empty(), r > 5) << "row " << r;
    // The stuck byte reads back FF, the erased value, and that FF is stored as row 5's read-back.
    EXPECT_EQ(table.row(5).readBack, "FF");
    EXPECT_EQ(view.address, " Address : 0105");
    EXPECT_EQ(view.write, " Write       : 65");
    EXPECT_EQ(view.read, " Read      : FF");
    EXPECT_EQ(view.caption, "Proses Pengisian Gagal !.");
    EXPECT_EQ(view.tone, DownloadView::Tone::Red);
    EXPECT_EQ(view.steps.back(), "Proses Pengisian Gagal");
    EXPECT_EQ(view.steps.size(), 3u);
    EXPECT_EQ(view.button, "Selesai");
    EXPECT_FALSE(chip().programmingEnabled());
}

TEST_F(DownloadTest, ASlowWriteCycleStillVerifies)
{
    // With this SlowWrite setting every write still completes within the download's waits, so all
    // 64 rows verify.
    open(SimFault{SimFault::Kind::SlowWrite, 0});
    const auto image = patternImage(64);
    programKeMcu(hexText(image));
    runTicks();
    EXPECT_EQ(download->outcome(), Download::Outcome::Succeeded);
    expectMemory(image);
}

TEST_F(DownloadTest, ALowerCaseDataByteVerifiesAgainstTheUpperCaseReadBack)
{
    open();
    programKeMcu(":02000000abcd86\n:00000001FF\n");
    runTicks();
    EXPECT_EQ(download->outcome(), Download::Outcome::Succeeded);
    // The data digits are typed in lower case, yet the read-back is kept in upper case, and row 1
    // still counts as verified.
    EXPECT_EQ(table.row(1).readBack, "CD");
    expectMemory({0xAB, 0xCD});
}

TEST_F(DownloadTest, CancelBeforeTheFirstTickLeavesTheChipErased)
{
    open();
    for (int address = 0; address < 16; ++address)
        chip().setMemory(address, 0x00);
    programKeMcu(hexText(patternImage(16)));
    // Clearing the sleeps after the start leaves only the cancel's own wait of 3500 to check.
    clock().clearSleeps();
    download->buttonClick();

    EXPECT_EQ(download->outcome(), Download::Outcome::Cancelled);
    EXPECT_FALSE(download->ticking());
    EXPECT_EQ(runTicks(), 0);
    // No row was written, but the start had already erased the chip, so the 16 bytes set to 00
    // read FF.
    expectMemory(std::vector<std::uint8_t>(16, 0xFF));
    EXPECT_EQ(view.caption, "Proses Pengisian di batalkan !.");
    EXPECT_EQ(view.tone, DownloadView::Tone::Red);
    EXPECT_EQ(view.steps.back(), "Proses Pengisian di batalkan");
    EXPECT_EQ(view.button, "BATAL");
    EXPECT_EQ(clock().sleeps(), std::vector<int>{3500});
    EXPECT_FALSE(view.visible);
    EXPECT_FALSE(chip().programmingEnabled());
    EXPECT_EQ(programmer->port()->read(ControlPort), Prog51::ControlClosed);
}

// "BATAL" pressed on another thread while row 0105 is shown: the rows stop before
// the next byte. The chip keeps what was written before it (the pages written so
// far; the next page is never written) and the outcome is the button's cancel.
// The request is used up: the next download runs whole.
TEST_F(DownloadTest, ACancelRequestStopsAtTheNextByte)
{
    open();
    // Three 256-byte pages, so the page structure shows in what the cancel leaves behind.
    const auto image = patternImage(3 * 256);
    programKeMcu(hexText(image));
    view.progressed = [this](int position) {
        // Position 105H + 3 is the one reported for row 105H, since rows are offset by the three
        // start positions.
        if (position == 0x105 + 3) {
            download->setCancelRequested(true);
            clock().clearSleeps();
        }
    };
    // Rows 0 to 105H take 106H ticks. The tick after them sees the request and ends the download,
    // 107H ticks in all.
    EXPECT_EQ(runTicks(), 0x106 + 1);

    EXPECT_EQ(download->outcome(), Download::Outcome::Cancelled);
    // The page 100H to 1FFH is in the chip in full, though only rows up to 105H were verified. The
    // page 200H to 2FFH still reads FF.
    expectMemory({image.begin(), image.begin() + 2 * 256});
    expectMemory(std::vector<std::uint8_t>(256, 0xFF), 2 * 256);
    EXPECT_EQ(table.row(0x105).readBack, hexByte(image[0x105]));
    EXPECT_TRUE(table.row(0x106).readBack.empty());
    EXPECT_EQ(view.address, " Address : 0105");
    EXPECT_EQ(view.caption, "Proses Pengisian di batalkan !.");
    EXPECT_EQ(view.tone, DownloadView::Tone::Red);
    EXPECT_EQ(view.steps.back(), "Proses Pengisian di batalkan");
    EXPECT_EQ(clock().sleeps(), std::vector<int>{3500});
    EXPECT_FALSE(view.visible);
    EXPECT_FALSE(chip().programmingEnabled());
    EXPECT_EQ(programmer->port()->read(ControlPort), Prog51::ControlClosed);

    // Dropping the callback keeps the next run's position 108H from raising the request a second
    // time.
    view.progressed = nullptr;
    EXPECT_FALSE(download->cancelRequested());
    programKeMcu(hexText(image));
    EXPECT_EQ(runTicks(), 3 * 256);
    EXPECT_EQ(download->outcome(), Download::Outcome::Succeeded);
}

TEST_F(DownloadTest, TheButtonAfterAnOutcomeOnlyDismisses)
{
    open();
    programKeMcu(hexText({0x01}));
    runTicks();
    // In model time a wait or a port access advances nowUs, so an unchanged value shows the click
    // did neither.
    const auto before = clock().nowUs();
    download->buttonClick();
    // After dismissal the button reads BATAL again, as it does before any download.
    EXPECT_EQ(view.button, "BATAL");
    EXPECT_FALSE(view.visible);
    EXPECT_EQ(clock().nowUs(), before) << "no port access, no wait";
    EXPECT_EQ(download->outcome(), Download::Outcome::Succeeded);
}

TEST_F(DownloadTest, AChipThatDoesNotAnswerIsNeitherErasedNorArmed)
{
    open(SimFault{SimFault::Kind::NoChip, 0});
    // With no answer the start stops before erasing or arming. The hand-over is skipped, the view
    // never appears, and the control port is still left closed.
    EXPECT_EQ(programKeMcu(hexText({0x01, 0x02})), HexLoad::Stopped);
    EXPECT_EQ(download->outcome(), Download::Outcome::NoAnswer);
    EXPECT_EQ(download->armed(), 0);
    EXPECT_FALSE(download->ticking());
    EXPECT_TRUE(view.steps.empty());
    EXPECT_FALSE(view.visible) << "no hand-over";
    EXPECT_EQ(programmer->port()->read(ControlPort), Prog51::ControlClosed);
}

TEST_F(DownloadTest, AnErrorFileLeavesTheChipUntouched)
{
    open();
    chip().setMemory(0, 0x12);
    const auto before = clock().nowUs();
    // This is the record from TheStartErasesWaitsAndArms with a different checksum digit. The
    // loader refuses it before any start, so memory and model time stay as they were.
    EXPECT_EQ(programKeMcu(":0100000055AB\n:00000001FF\n"), HexLoad::ErrorFile);
    EXPECT_EQ(chip().memory()[0], 0x12);
    EXPECT_EQ(clock().nowUs(), before) << "no port access at all";
}

// Whether an image fits is checked against the chip that answered, before anything
// is erased; the simulated chip, like the real one, would take 2000H for 0000H.
TEST_F(DownloadTest, AnImageMustFitTheChipThatAnswered)
{
    using Outcome = Download::Outcome;
    // Each case gives the chip model, the hex text, the loader result, the outcome and the last
    // step shown, with "" when no step is shown. The one-past cases put two bytes at 1FFFH or
    // 0FFFH, so the second byte falls one address beyond the chip.
    const struct {
        const char* name;
        ChipModel model;
        std::string hex;
        HexLoad load;
        Outcome outcome;
        std::string lastStep;
    } cases[] = {
        {"last byte of an AT89S52", ChipModel::AT89S52, hexText({0x5A}, 0x1FFF), HexLoad::Loaded, Outcome::Succeeded,
         "Proses Pengisian Berhasil"},
        {"one past an AT89S52", ChipModel::AT89S52, hexText({0x11, 0x5A}, 0x1FFF), HexLoad::Loaded, Outcome::DoesNotFit,
         "Program tidak muat di AT89S52: alamat 2000H di luar 0000H-1FFFH (8 KB)."},
        {"last byte of an AT89S51", ChipModel::AT89S51, hexText({0x5A}, 0x0FFF), HexLoad::Loaded, Outcome::Succeeded,
         "Proses Pengisian Berhasil"},
        {"one past an AT89S51", ChipModel::AT89S51, hexText({0x11, 0x5A}, 0x0FFF), HexLoad::Loaded, Outcome::DoesNotFit,
         "Program tidak muat di AT89S51: alamat 1000H di luar 0000H-0FFFH (4 KB)."},
        {"4 KB on an AT89S51", ChipModel::AT89S51, hexText(patternImage(4096)), HexLoad::Loaded, Outcome::Succeeded,
         "Proses Pengisian Berhasil"},
        {"one address, two bytes", ChipModel::AT89S52, ":0100000055AA\n:010000006699\n:00000001FF\n",
         HexLoad::ErrorFile, Outcome::None, ""},
        {"one address, the same byte twice", ChipModel::AT89S52, ":0100000055AA\n:0100000055AA\n:00000001FF\n",
         HexLoad::Loaded, Outcome::Succeeded, "Proses Pengisian Berhasil"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens its own chip with a new chip file. Resetting the view clears the
        // previous case's steps and labels.
        open({}, c.model);
        view = {};
        // A 00 at 0010H, an address no image uses, marks an erase. Every outcome other than
        // Succeeded must leave it at 00.
        chip().setMemory(0x0010, 0x00);
        ASSERT_EQ(programKeMcu(c.hex), c.load);
        runTicks();
        EXPECT_EQ(download->outcome(), c.outcome);
        EXPECT_EQ(view.steps.empty() ? "" : view.steps.back(), c.lastStep);
        if (c.outcome != Outcome::Succeeded) {
            EXPECT_EQ(chip().memory()[0x0010], 0x00) << "nothing erased";
        }
        if (c.load == HexLoad::ErrorFile) {
            // An ErrorFile result comes before any port access, so there is nothing more to check
            // for it.
            EXPECT_EQ(programmer->port()->accessCount(), 0u) << "the chip is not touched";
            continue;
        }
        if (c.outcome == Outcome::DoesNotFit) {
            // A DoesNotFit outcome shows only the fit message as its step, and the chip is never
            // armed.
            EXPECT_EQ(view.steps.size(), 1u) << "no erase step";
            EXPECT_EQ(view.tone, DownloadView::Tone::Red);
            EXPECT_EQ(view.button, "Selesai");
            EXPECT_EQ(download->armed(), 0);
        }
        EXPECT_FALSE(chip().programmingEnabled());
        EXPECT_EQ(programmer->port()->read(ControlPort), Prog51::ControlClosed);
    }
}

// A byte that does not program, or a write cycle that outlasts the wait for it, fails
// the download at the first row whose byte did not land, in byte writes (a sparse
// page) and in page writes (a full one) alike; the rows after it stay unverified.
TEST_F(DownloadTest, AWriteThatNeverCompletesFailsAtItsRow)
{
    // Each fault is given in the text form parseSimFault reads. Ten bytes give a sparse page
    // written byte by byte, and 256 bytes give a full page.
    const struct {
        const char* name;
        const char* fault;
        std::size_t bytes;
        int failingRow;
    } cases[] = {
        {"stuck byte, byte writes", "stuck-byte=0105", 10, 5},
        {"stuck byte, page write", "stuck-byte=0105", 256, 5},
        {"write cycle beyond the polling limit", "slow-write=3000", 1, 0},
        {"page cycle beyond the page wait", "slow-write=200000", 256, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(parseSimFault(c.fault).value());
        view = {};
        auto image = patternImage(c.bytes);
        // Setting the failing row to 65 makes its expected read-back known, so the check below can
        // show that the byte did not land.
        image[std::size_t(c.failingRow)] = 0x65;
        programKeMcu(hexText(image, 0x0100));
        // The download ends at the failing row's tick, after failingRow + 1 ticks.
        EXPECT_EQ(runTicks(), c.failingRow + 1);
        EXPECT_EQ(download->outcome(), Download::Outcome::Failed);
        EXPECT_EQ(view.address, " Address : " + hexAddress(0x0100 + c.failingRow));
        EXPECT_NE(table.row(c.failingRow).readBack, "65");
        // Only an image with a row after the failing one can show that row left unverified; the
        // one-byte case has no such row.
        if (c.bytes > std::size_t(c.failingRow + 1)) {
            EXPECT_TRUE(table.row(c.failingRow + 1).readBack.empty());
        }
        EXPECT_FALSE(chip().programmingEnabled());
        EXPECT_EQ(programmer->port()->read(ControlPort), Prog51::ControlClosed);
    }
}

TEST_F(DownloadTest, AnImageWithoutDataLeavesTheChipUntouched)
{
    open();
    chip().setMemory(0, 0x12);
    std::string thousandEnds;
    for (int i = 0; i < 1000; ++i)
        thousandEnds += ":00000001FF\r\n";
    // A single end record and a thousand of them are both NoData. With no data record there is no
    // start: memory, model time and the steps stay unchanged.
    for (const std::string& text : {std::string(":00000001FF\r\n"), thousandEnds}) {
        const auto before = clock().nowUs();
        EXPECT_EQ(programKeMcu(text), HexLoad::NoData);
        EXPECT_EQ(chip().memory()[0], 0x12);
        EXPECT_EQ(clock().nowUs(), before) << "no erase, no port access";
        EXPECT_TRUE(view.steps.empty());
        EXPECT_FALSE(download->ticking());
    }
}

TEST_F(DownloadTest, SeveralEndRecordsEraseOnceAndProgramEveryRow)
{
    open();
    std::string text = hexText({0x11, 0x22});
    // End records between data records do not end the image. The record at 0010H after 999 of them
    // is still loaded and programmed.
    for (int i = 0; i < 999; ++i)
        text += ":00000001FF\r\n";
    text += ":0100100033BC\r\n:00000001FF\r\n";
    const auto before = clock().nowUs();
    ASSERT_EQ(programKeMcu(text), HexLoad::Loaded);
    runTicks();
    EXPECT_EQ(download->outcome(), Download::Outcome::Succeeded);
    EXPECT_EQ(std::count(view.steps.begin(), view.steps.end(), "Menghapus Data pada MCU"), 1);
    // The bound is twice the 500 ms erase, so a second erase would reach it on its own.
    EXPECT_LT(clock().nowUs() - before, 2 * 500'000) << "one erase of 500 ms";
    expectMemory({0x11, 0x22});
    EXPECT_EQ(chip().memory()[0x10], 0x33);
}

TEST_F(DownloadTest, TimerBindingFollowsTheState)
{
    open();
    std::vector<bool> timer;
    download->onTickingChanged = [&](bool on) { timer.push_back(on); };
    programKeMcu(hexText({0x01, 0x02}));
    runTicks();
    // The callback's calls are recorded in order. The whole sequence for a two-row download is
    // fixed, three falses included, so any added or dropped call shows up here.
    EXPECT_EQ(timer, (std::vector<bool>{true, false, true, false, false}));
}

} // namespace
} // namespace vesk
