/*
 * Writes each fuzz input as main.a51 and inc.a51 in one scratch folder kept for the whole process,
 * assembles main.a51 with the listing collected in memory, and returns the first broken rule as
 * text. Lines marked "@@@@@" must start a listing line and match the counted errors. A clean
 * build's image is rendered as Intel HEX, parsed back by readHex and compared with the image
 * address by address.
 */
#include "asem_check.h"

#include "assembler.h"
#include "hex_writer.h"
#include "intelhex/intel_hex.h"
#include "listing_writer.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace vesk::fuzz {
namespace {

namespace fs = std::filesystem;

// One scratch folder for the whole process: the fuzzer calls the check
// many thousand times a second.
const fs::path& scratchFolder()
{
    // Runs once, on the first call; mkdtemp fills in the XXXXXX and creates the folder, and the
    // process aborts when it cannot.
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "asem-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    return folder;
}

void writeFile(const fs::path& path, std::string_view text)
{
    // The stream closes at the end of this statement, so the file is complete before the assembler
    // reads it; trunc keeps a longer earlier input from leaving its tail behind.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(text.size()));
}

// The bytes of an Intel HEX text in the assembler's shape (upper-case digits, at
// most 16 data bytes a record, data then one end record), or a description of
// its first fault.
std::string readHex(std::string_view hex, std::map<std::uint32_t, std::uint8_t>& code)
{
    bool ended = false;
    std::size_t at = 0;
    while (at < hex.size()) {
        std::size_t end = hex.find('\n', at);
        if (end == std::string_view::npos) return "HEX text does not end with a line end";
        const std::string_view line = hex.substr(at, end - at);
        at = end + 1;
        if (ended) return "record after the end record";
        // Only upper-case digits are allowed: a lower-case a to f, a blank or a tab anywhere fails
        // the line.
        if (line.find_first_of("abcdef \t") != std::string_view::npos) return "not upper case or blanks in " + std::string(line);
        const auto record = intelhex::readRecord(line);
        if (!record) return "malformed record " + std::string(line);
        if (record->data.size() > intelhex::BytesPerRecord) return "bad record length " + std::string(line);
        // The loop goes on after the end record so that any later line is reported as a fault.
        if (record->type == intelhex::EndRecord) {
            ended = true;
            continue;
        }
        if (record->type != intelhex::DataRecord) return "unexpected record type in " + std::string(line);
        for (std::size_t i = 0; i < record->data.size(); ++i) code[record->address + std::uint32_t(i)] = record->data[i];
    }
    return ended ? "" : "no end record";
}

} // namespace

std::string checkAssembly(std::string_view input)
{
    // The first NUL splits the input: "A\0B" gives the source "A" and the include "B"; without a
    // NUL, inc.a51 is written empty.
    const std::size_t split = input.find('\0');
    const fs::path source = scratchFolder() / "main.a51";
    writeFile(source, input.substr(0, split));
    writeFile(scratchFolder() / "inc.a51", split == std::string_view::npos ? "" : input.substr(split + 1));

    std::string listing;
    asem::ListingWriter writer([&](std::string_view text) { listing += text; });
    asem::AssembleOptions options;
    options.maxExpandedLines = 5000; // keeps each run short; the limit itself is tested elsewhere
    const asem::AssembleResult result = asem::assemble(source, options, writer, {});
    writer.flush();
    if (!result.sourceRead) return "source not read: " + result.readProblem;

    std::uint32_t errorLines = 0;
    // Each hit must start a line; the search then resumes at that line's end, so a line like
    // "@@@@@ msg @@@@@" counts once.
    for (std::size_t at = 0; (at = listing.find("@@@@@", at)) != std::string::npos; at = listing.find('\n', at)) {
        if (at != 0 && listing[at - 1] != '\n') return "\"@@@@@\" inside a listing line";
        ++errorLines;
    }
    if (errorLines != result.errors)
        return std::to_string(result.errors) + " errors counted, " + std::to_string(errorLines) + " listed";
    if (result.errors != 0) return "";

    std::map<std::uint32_t, std::uint8_t> code;
    if (std::string problem = readHex(asem::intelHex(*result.image), code); !problem.empty()) return problem;
    // Every address must be in the HEX exactly when the image marks it used, and must then hold
    // the same byte.
    for (std::uint32_t a = 0; a < asem::CodeImage::kSize; ++a) {
        const auto it = code.find(a);
        if (result.image->used[a] != (it != code.end())) return "HEX file and code differ in use of " + std::to_string(a);
        if (it != code.end() && it->second != result.image->bytes[a]) return "HEX byte differs at " + std::to_string(a);
    }
    return "";
}

} // namespace vesk::fuzz
