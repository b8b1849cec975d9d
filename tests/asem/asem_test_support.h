// Helpers for the assembler tests: a scratch folder, running the asem
// program, assembling text through the library, and reading Intel HEX.
#pragma once

#include "assembler.h"
#include "code_image.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vesk::asem::test {

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path write(const std::string& name, const std::string& text) const;
    std::string read(const std::string& name) const;

private:
    std::filesystem::path path_;
};

struct ProgramRun {
    int exitCode = -1;
    std::string output; // stdout and stderr
};

// Runs program with its arguments in `dir`, no shell in between, with the test's
// environment plus `environment` ("NAME=value").
ProgramRun runIn(const std::filesystem::path& dir, const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment = {});
// The asem program built beside the tests, run in `dir`.
ProgramRun runAsem(const std::filesystem::path& dir, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment = {});
// A command line's arguments written as one text, split at blanks (no quoting).
std::vector<std::string> words(const std::string& text);
// Whether every one of the programs is on the PATH (the peer tools are optional).
bool installed(std::initializer_list<const char*> programs);

// Assembles `source` with the library; the listing text and the error
// lines of stderr come back with the image.
struct Assembled {
    std::uint32_t errors = 0;
    std::string listing;
    std::vector<std::string> diagnostics; // "LINE: MESSAGE"
    std::map<std::uint32_t, std::uint8_t> code;
};
Assembled assembleText(const std::string& source, const AssembleOptions& options = {});

// Code bytes of an Intel HEX text. Fails the current test on a malformed
// record, a wrong checksum or a record longer than 16 bytes.
std::map<std::uint32_t, std::uint8_t> readIntelHex(const std::string& text);

std::vector<std::uint8_t> bytesAt(const std::map<std::uint32_t, std::uint8_t>& code, std::uint32_t address,
                                  std::size_t count);

std::vector<std::string> splitLines(const std::string& text);

// A source (END is appended) and the code it must give from address 0,
// nothing more.
struct CodeCase {
    const char* what;
    const char* source;
    std::vector<std::uint8_t> bytes;
};
void expectCode(const CodeCase& c);

// Code bytes Debian's sdas8051 and sdld make of `source` (written as
// NAME.s in `dir`); empty when they fail.
std::map<std::uint32_t, std::uint8_t> assembleWithSdas8051(const ScratchDir& dir, const std::string& name,
                                                           const std::string& source);

} // namespace vesk::asem::test
