// asem: the MCS-51 assembler program. Writes the HEX file first and then
// moves the complete listing into place, so that whoever waits for the
// listing finds the HEX file ready and never reads half a listing.
#include "assembler.h"
#include "command_line.h"
#include "hex_writer.h"
#include "version.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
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

// Output goes to PATH.part and is renamed when complete, unless PATH is
// something other than a plain file (a device such as /dev/stdout).
fs::path partialPath(const fs::path& path)
{
    std::error_code ec;
    if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) return path;
    fs::path partial = path;
    partial += ".part";
    return partial;
}

void finish(const fs::path& partial, const fs::path& path, std::error_code& ec)
{
    if (partial != path) fs::rename(partial, path, ec);
}

void discard(const fs::path& partial, const fs::path& path)
{
    std::error_code ec;
    if (partial != path) fs::remove(partial, ec);
}

int cannot(const char* what, const fs::path& path, const std::string& why = {})
{
    if (why.empty()) std::fprintf(stderr, "asem: cannot %s %s\n", what, path.c_str());
    else std::fprintf(stderr, "asem: cannot %s %s: %s\n", what, path.c_str(), why.c_str());
    return kExitFiles;
}

// Whether writing `output` would replace `source`: the same file by identity
// (links and other spellings included), or the same path once resolved.
bool sameFile(const fs::path& output, const fs::path& source)
{
    std::error_code ec;
    if (fs::equivalent(output, source, ec) && !ec) return true;
    const fs::path a = fs::weakly_canonical(output, ec);
    if (ec) return false;
    const fs::path b = fs::weakly_canonical(source, ec);
    return !ec && a == b;
}

// The output among `outputs` that would overwrite one of `sources`, if any.
const fs::path* overwritesSource(std::initializer_list<const fs::path*> outputs, const std::vector<fs::path>& sources)
{
    for (const fs::path* output : outputs)
        for (const fs::path& source : sources)
            if (sameFile(*output, source)) return output;
    return nullptr;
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

    if (const fs::path* clash = overwritesSource({&cl->hexPath, &cl->listPath}, {cl->source}))
        return cannot("write", *clash, "it is the source file");

    // Many errors would otherwise mean one write each.
    static char errorBuffer[1 << 16];
    std::setvbuf(stderr, errorBuffer, _IOFBF, sizeof errorBuffer);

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
        AssembleOptions options;
        options.includeDirs = cl->includeDirs;
        for (std::filesystem::path& folder : includeFoldersOf(std::getenv("ASEM_INCLUDE")))
            options.includeDirs.push_back(std::move(folder));
        result = assemble(cl->source, options, listing, [](const Diagnostic& d) {
            const std::string_view text = messageText(d.message);
            if (d.detail.empty())
                std::fprintf(stderr, "%s:%u: error: %.*s\n", d.file.c_str(), d.line, int(text.size()), text.data());
            else
                std::fprintf(stderr, "%s:%u: error: %.*s: %s\n", d.file.c_str(), d.line, int(text.size()),
                             text.data(), d.detail.c_str());
        });
    }
    listWritten = std::fclose(list) == 0 && listWritten;
    std::error_code ec;
    if (!result.sourceRead) {
        discard(listPartial, cl->listPath);
        return cannot("read", cl->source, result.readProblem);
    }
    if (const fs::path* clash = overwritesSource({&cl->hexPath, &cl->listPath}, result.sources)) {
        discard(listPartial, cl->listPath);
        return cannot("write", *clash, "it is a source file of this program");
    }
    if (!listWritten) {
        discard(listPartial, cl->listPath);
        return cannot("write", cl->listPath);
    }

    // With errors no HEX file is written, and one left from an earlier run
    // is removed so it cannot pass for this source's code.
    if (result.errors == 0) {
        const fs::path hexPartial = partialPath(cl->hexPath);
        if (!writeFile(hexPartial, intelHex(*result.image))) {
            discard(hexPartial, cl->hexPath);
            discard(listPartial, cl->listPath);
            return cannot("write", cl->hexPath);
        }
        finish(hexPartial, cl->hexPath, ec);
        if (ec) return cannot("write", cl->hexPath);
    } else if (fs::is_regular_file(cl->hexPath, ec)) {
        fs::remove(cl->hexPath, ec);
    }
    finish(listPartial, cl->listPath, ec);
    if (ec) return cannot("write", cl->listPath);
    return result.errors == 0 ? 0 : kExitErrors;
}
