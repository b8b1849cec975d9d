/*
 * Loads arbitrary text with loadHexImage into one simulated chip that lasts for the whole process,
 * lets the download it starts tick to its end, and compares the chip with a small flash model. The
 * memory is copied before each run and is the reference. A text that does not load, or starts no
 * download, must leave it unchanged, and an image past the chip must be refused untouched.
 * Otherwise the rows are ANDed into an erased image.
 */
#include "hex_loader_check.h"

#include "download/download.h"
#include "download/hex_loader.h"
#include "programmers/programmer_entries.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace vesk::fuzz {
namespace {

// One simulated chip for the whole process, its memory file in a scratch folder:
// the fuzzer calls the check thousands of times a second.
Hookup& simulatedHookup()
{
    // Built once on first use, with the chip's memory file in a fresh scratch folder; failing to
    // make either one aborts the fuzzer.
    static const std::unique_ptr<Hookup> hookup = [] {
        std::string folder = (std::filesystem::temp_directory_path() / "hex-fuzz-XXXXXX").string();
        if (!mkdtemp(folder.data()))
            std::abort();
        ProgrammerOptions options;
        options.chipFile = folder + "/chip.bin";
        std::string error;
        auto opened = openHookup(PortSelection{}, options, &error);
        if (!opened)
            std::abort();
        return opened;
    }();
    return *hookup;
}

// Row fields are hexadecimal text: "1F" gives 31.
int hexValue(const std::string& text)
{
    return int(std::stoul(text, nullptr, 16));
}

} // namespace

std::string checkHexLoad(std::string_view text)
{
    Hookup& hookup = simulatedHookup();
    const auto& chip = *hookup.chip();
    const std::vector<std::uint8_t> before = chip.memory();

    ImageTable table;
    DownloadView view;
    Download download(hookup.programmer(), view, table);
    int starts = 0;
    const auto result = loadHexImage(text, table, [&] {
        ++starts;
        return download.start();
    });
    if (result == HexLoad::Stopped)
        return "the simulated chip did not answer";
    if (result != HexLoad::Loaded || starts == 0)
        return chip.memory() == before ? "" : "the chip changed though nothing was downloaded";
    if (starts != 1)
        return std::to_string(starts) + " download starts";

    // Bounded by the row count, so a download that never stops ticking is reported instead of
    // hanging the fuzzer.
    for (int ticks = 0; download.ticking(); ++ticks) {
        if (ticks >= table.rowCount())
            return "more ticks than rows";
        download.tick();
    }

    // An image that does not fit the chip is refused before anything is erased.
    for (int r = 0; r < table.rowCount(); ++r) {
        // With 8192 bytes of memory, a row at hexadecimal address 2000 (8192) is already past the
        // end.
        if (std::size_t(hexValue(table.row(r).address)) >= before.size()) {
            if (download.outcome() != Download::Outcome::DoesNotFit)
                return "an image past the chip was not refused";
            return chip.memory() == before ? "" : "the chip changed though the image did not fit";
        }
    }

    // Flash programming only clears bits.
    std::vector<std::uint8_t> expected(before.size(), 0xFF);
    auto outcome = Download::Outcome::Succeeded;
    for (int r = 0; r < table.rowCount() && outcome == Download::Outcome::Succeeded; ++r) {
        const auto& row = table.row(r);
        const auto at = std::size_t(hexValue(row.address));
        const auto data = std::uint8_t(hexValue(row.data));
        // Rows can only clear bits of the erased 0xFF. Rows 0F and then F0 at one address leave
        // 00, which differs from F0, so the model fails at that row and stops.
        expected[at] &= data;
        if (expected[at] != data)
            outcome = Download::Outcome::Failed;
    }
    if (download.outcome() != outcome)
        return "the download's outcome differs from the flash model's";
    if (outcome == Download::Outcome::Succeeded && chip.memory() != expected)
        return "the chip does not hold what the rows say";
    return "";
}

} // namespace vesk::fuzz
