/*
 * Helpers shared by the assembler tests. ScratchDir gives each test a temporary folder that is
 * deleted with it. runIn and runAsem start programs there through the common test runner.
 * assembleText writes the source to a scratch file, assembles it with the library and collects the
 * listing, the diagnostics and the used code bytes. readIntelHex parses HEX text and reports each
 * bad record as a gtest failure. assembleWithSdas8051 chains three external tools and reads their
 * result with readIntelHex.
 */
#include "asem_test_support.h"

#include "assembler.h"
#include "intelhex/intel_hex.h"
#include "listing_writer.h"
#include "../support/command_run.h"

#include <gtest/gtest.h>

#include <QStandardPaths>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vesk::asem::test {
namespace fs = std::filesystem;

ScratchDir::ScratchDir()
{
    // mkdtemp replaces the trailing XXXXXX in place, so after success the buffer holds the name of
    // the folder it created.
    std::string pattern = (fs::temp_directory_path() / "asem-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch folder");
    path_ = pattern;
}

ScratchDir::~ScratchDir()
{
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing, even when the folder is already
    // gone.
    fs::remove_all(path_, ec);
}

fs::path ScratchDir::write(const std::string& name, const std::string& text) const
{
    const fs::path file = path_ / name;
    // Binary mode writes the text byte for byte with no line-end translation. The temporary stream
    // closes at the end of the statement, so the file is complete before the path is used.
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

std::string ScratchDir::read(const std::string& name) const
{
    // A missing file yields an empty string, since nothing can be copied from the unopened stream.
    std::ifstream in(path_ / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

QStringList qtStrings(const std::vector<std::string>& strings)
{
    QStringList list;
    for (const std::string& text : strings)
        list << QString::fromStdString(text);
    return list;
}

} // namespace

ProgramRun runIn(const fs::path& dir, const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment)
{
    const vesk::test::CommandRun run = vesk::test::runProgram(
        QString::fromStdString(program), qtStrings(arguments), qtStrings(environment), QString::fromStdString(dir.string()));
    // Only the exit status and the output text are taken from the run.
    return {run.status, run.out};
}

ProgramRun runAsem(const fs::path& dir, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment)
{
    // VESK_BIN_DIR is fixed at build time, so the tests always run the asem binary from their own
    // build.
    return runIn(dir, std::string(VESK_BIN_DIR) + "/asem", arguments, environment);
}

std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    // Extraction skips any run of blanks, so "-o  out.hex x" gives three words.
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

bool installed(std::initializer_list<const char*> programs)
{
    for (const char* program : programs) {
        // Stops at the first program that is not found.
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
            return false;
    }
    return true;
}

Assembled assembleText(const std::string& source, const AssembleOptions& options)
{
    // The scratch folder lives only for this call, so test.asm is gone once the result returns.
    ScratchDir dir;
    const fs::path file = dir.write("test.asm", source);
    Assembled out;
    ListingWriter listing([&](std::string_view text) { out.listing += text; });
    const AssembleResult result = assemble(file, options, listing, [&](const Diagnostic& d) {
        out.diagnostics.push_back(std::to_string(d.line) + ": " + std::string(messageText(d.message)));
    });
    // Flushed before the result is read, so any buffered listing text reaches out.listing.
    listing.flush();
    out.errors = result.errors;
    if (result.image) {
        // Only addresses marked used are copied, so a byte never emitted stays absent from the
        // map, even where its value would be zero.
        for (std::uint32_t a = 0; a < CodeImage::kSize; ++a)
            if (result.image->used[a]) out.code[a] = result.image->bytes[a];
    }
    return out;
}

std::map<std::uint32_t, std::uint8_t> readIntelHex(const std::string& text)
{
    std::map<std::uint32_t, std::uint8_t> code;
    bool ended = false;
    std::uint32_t lastAddress = 0;
    for (const std::string& line : splitLines(text)) {
        // Blank lines, such as the one after a trailing line end, are skipped.
        if (line.empty()) continue;
        EXPECT_FALSE(ended) << "record after the end record: " << line;
        EXPECT_EQ(line.find_first_of("abcdef \t"), std::string::npos) << "lower-case digit or blank in " << line;
        const auto record = intelhex::readRecord(line);
        if (!record) {
            ADD_FAILURE() << "not a whole record with its checksum: " << line;
            continue;
        }
        EXPECT_LE(record->data.size(), intelhex::BytesPerRecord) << line;
        if (record->type == intelhex::EndRecord) {
            EXPECT_EQ(line, intelhex::EndRecordText);
            ended = true;
            continue;
        }
        EXPECT_EQ(record->type, intelhex::DataRecord) << line;
        // Addresses may repeat or rise, but never fall.
        EXPECT_GE(record->address, lastAddress) << "records out of address order at " << line;
        lastAddress = record->address;
        // Each data byte goes to its record's address plus its index; a later record overwrites an
        // earlier one at the same address.
        for (std::size_t i = 0; i < record->data.size(); ++i) code[record->address + std::uint32_t(i)] = record->data[i];
    }
    EXPECT_TRUE(ended) << "no end record";
    return code;
}

std::vector<std::uint8_t> bytesAt(const std::map<std::uint32_t, std::uint8_t>& code, std::uint32_t address,
                                  std::size_t count)
{
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < count; ++i) {
        // Stops at the first address with no byte, so the result can be shorter than count.
        const auto it = code.find(address + std::uint32_t(i));
        if (it == code.end()) break;
        out.push_back(it->second);
    }
    return out;
}

void expectCode(const CodeCase& c)
{
    // Asks for one byte more than expected, so any extra code after the expected bytes makes the
    // vectors differ.
    const Assembled out = assembleText(std::string(c.source) + "\n END\n");
    EXPECT_EQ(out.errors, 0u) << c.what << "\n" << out.listing;
    EXPECT_EQ(bytesAt(out.code, 0, c.bytes.size() + 1), c.bytes) << c.what << "\n" << out.listing;
}

std::map<std::uint32_t, std::uint8_t> assembleWithSdas8051(const ScratchDir& dir, const std::string& name,
                                                           const std::string& source)
{
    dir.write(name + ".s", source);
    // sdld writes longer records than ours; srec_cat cuts them to 16 bytes.
    const std::pair<std::string, std::vector<std::string>> steps[] = {
        {"sdas8051", {"-los", name + ".s"}},
        {"sdld", {"-i", name + ".ihx", name + ".rel"}},
        {"srec_cat", {name + ".ihx", "-intel", "-o", name + ".peer.hex", "-intel", "-obs=16", "-address-length=2"}},
    };
    // The tools run in order in the scratch folder, and the first failure ends the chain with an
    // empty map.
    for (const auto& [program, arguments] : steps) {
        const ProgramRun run = runIn(dir.path(), program, arguments);
        EXPECT_EQ(run.exitCode, 0) << program << ": " << run.output;
        if (run.exitCode != 0) return {};
    }
    return readIntelHex(dir.read(name + ".peer.hex"));
}

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        // Dropping a trailing CR accepts CR LF: "a\r\nb\n" gives "a" and "b", and "a\n\nb" gives
        // "a", "", "b".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        at = end + 1;
    }
    return lines;
}

} // namespace vesk::asem::test
