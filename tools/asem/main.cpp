// asem: the MCS-51 assembler program. Writes the HEX file first and then
// moves the complete listing into place, so that whoever waits for the
// listing finds the HEX file ready and never reads half a listing.
#include "assembler.h"
#include "command_line.h"
#include "hex_writer.h"
#include "version.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;
using namespace vesk::asem;

constexpr int kExitErrors = 1;
constexpr int kExitFiles = 2;

bool writeFile(const fs::path& path, const std::string& text)
{
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    return std::fclose(out) == 0 && written;
}

fs::path partialPath(const fs::path& path)
{
    fs::path partial = path;
    partial += ".part";
    return partial;
}

int cannot(const char* what, const fs::path& path)
{
    std::fprintf(stderr, "asem: cannot %s %s\n", what, path.c_str());
    return kExitFiles;
}

} // namespace

int main(int argc, char** argv)
{
    std::string problem;
    const auto cl = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), problem);
    if (!cl) {
        std::fprintf(stderr, "asem: %s\n%s", problem.c_str(), usageText().c_str());
        return kExitFiles;
    }
    if (cl->help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (cl->version) {
        std::printf("asem %s\n", kVersion);
        return 0;
    }

    const fs::path listPartial = partialPath(cl->listPath);
    std::FILE* list = std::fopen(listPartial.c_str(), "wb");
    if (!list) return cannot("write", cl->listPath);
    std::setvbuf(list, nullptr, _IONBF, 0); // the listing writer buffers already
    bool listWritten = true;
    AssembleResult result;
    {
        ListingWriter listing([&](std::string_view text) {
            listWritten = std::fwrite(text.data(), 1, text.size(), list) == text.size() && listWritten;
        });
        AssembleOptions options{cl->includeDirs};
        result = assemble(cl->source, options, listing, [](const Diagnostic& d) {
            std::fprintf(stderr, "%s:%u: error: %.*s\n", d.file.c_str(), d.line,
                         int(messageText(d.message).size()), messageText(d.message).data());
        });
    }
    listWritten = std::fclose(list) == 0 && listWritten;
    std::error_code ec;
    if (!result.sourceRead) {
        fs::remove(listPartial, ec);
        return cannot("read", cl->source);
    }
    if (!listWritten) {
        fs::remove(listPartial, ec);
        return cannot("write", cl->listPath);
    }

    // With errors no HEX file is written, and one left from an earlier run
    // is removed so it cannot pass for this source's code.
    if (result.errors == 0) {
        const fs::path hexPartial = partialPath(cl->hexPath);
        if (!writeFile(hexPartial, intelHex(*result.image))) {
            fs::remove(hexPartial, ec);
            fs::remove(listPartial, ec);
            return cannot("write", cl->hexPath);
        }
        fs::rename(hexPartial, cl->hexPath, ec);
        if (ec) return cannot("write", cl->hexPath);
    } else {
        fs::remove(cl->hexPath, ec);
    }
    fs::rename(listPartial, cl->listPath, ec);
    if (ec) return cannot("write", cl->listPath);
    return result.errors == 0 ? 0 : kExitErrors;
}
