#include "asem_check.h"

#include "assembler.h"
#include "hex_writer.h"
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
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "asem-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    return folder;
}

void writeFile(const fs::path& path, std::string_view text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(text.size()));
}

int hexByte(std::string_view text, std::size_t at)
{
    if (at + 2 > text.size()) return -1;
    int value = 0;
    for (std::size_t i = at; i < at + 2; ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

// The bytes of an Intel HEX text, or a description of its first fault.
std::string readHex(std::string_view hex, std::map<std::uint32_t, std::uint8_t>& code)
{
    bool ended = false;
    std::size_t at = 0;
    while (at < hex.size()) {
        std::size_t end = hex.find('\n', at);
        if (end == std::string_view::npos) return "HEX text does not end with a line end";
        const std::string_view record = hex.substr(at, end - at);
        at = end + 1;
        if (ended) return "record after the end record";
        if (record.size() < 11 || record[0] != ':') return "malformed record " + std::string(record);
        const int count = hexByte(record, 1);
        if (count < 0 || count > 16 || record.size() != std::size_t(11 + 2 * count))
            return "bad record length " + std::string(record);
        int sum = 0;
        for (std::size_t i = 1; i < record.size(); i += 2) {
            const int b = hexByte(record, i);
            if (b < 0) return "bad digit in " + std::string(record);
            sum += b;
        }
        if (sum % 256 != 0) return "bad checksum in " + std::string(record);
        const std::uint32_t address = std::uint32_t(hexByte(record, 3) << 8 | hexByte(record, 5));
        const int type = hexByte(record, 7);
        if (type == 1) {
            ended = true;
            continue;
        }
        if (type != 0) return "unexpected record type in " + std::string(record);
        for (int i = 0; i < count; ++i) code[address + std::uint32_t(i)] = std::uint8_t(hexByte(record, 9 + 2 * i));
    }
    return ended ? "" : "no end record";
}

} // namespace

std::string checkAssembly(std::string_view input)
{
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
    for (std::size_t at = 0; (at = listing.find("@@@@@", at)) != std::string::npos; at = listing.find('\n', at)) {
        if (at != 0 && listing[at - 1] != '\n') return "\"@@@@@\" inside a listing line";
        ++errorLines;
    }
    if (errorLines != result.errors)
        return std::to_string(result.errors) + " errors counted, " + std::to_string(errorLines) + " listed";
    if (result.errors != 0) return "";

    std::map<std::uint32_t, std::uint8_t> code;
    if (std::string problem = readHex(asem::intelHex(*result.image), code); !problem.empty()) return problem;
    for (std::uint32_t a = 0; a < asem::CodeImage::kSize; ++a) {
        const auto it = code.find(a);
        if (result.image->used[a] != (it != code.end())) return "HEX file and code differ in use of " + std::to_string(a);
        if (it != code.end() && it->second != result.image->bytes[a]) return "HEX byte differs at " + std::to_string(a);
    }
    return "";
}

} // namespace vesk::fuzz
