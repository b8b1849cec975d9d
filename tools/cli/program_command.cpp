#include "commands.h"
#include "source_build.h"

#include "download/download.h"
#include "download/download_texts.h"
#include "download/hex_loader.h"
#include "link/chip_services.h"
#include "platform/file_read.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <unistd.h>

using namespace vesk;

namespace fs = std::filesystem;

namespace {

// The progress dialog on a terminal: the step lines as they come, the outcome's
// caption (with the failing row's labels), and a progress bar redrawn in place
// when stdout is a terminal.
class TerminalDownloadView final : public DownloadView {
public:
    explicit TerminalDownloadView(std::ostream& out) : out_(out), bar_(::isatty(STDOUT_FILENO) == 1) {}

    void setCaption(const std::string& text) override
    {
        if (!outcome_)
            return;
        outcome_ = false;
        clearBar();
        out_ << text << '\n';
    }
    // Only the outcomes and the cancel give the caption its colour.
    void setCaptionTone(Tone tone) override
    {
        outcome_ = true;
        if (tone == Tone::Red && !address_.empty()) {
            clearBar();
            out_ << address_ << '\n' << write_ << '\n' << read_ << '\n';
        }
    }
    void setAddressText(const std::string& text) override { address_ = text; }
    void setWriteText(const std::string& text) override { write_ = text; }
    void setReadText(const std::string& text) override { read_ = text; }
    void setProgressRange(int minimum, int maximum) override
    {
        minimum_ = minimum;
        maximum_ = maximum;
    }
    void setProgress(int position) override
    {
        const int percent = maximum_ > minimum_ ? (position - minimum_) * 100 / (maximum_ - minimum_) : 100;
        if (!bar_ || percent == percent_)
            return;
        percent_ = percent;
        constexpr int Width = 40;
        out_ << "\r[" << std::string(std::size_t(percent * Width / 100), '#')
             << std::string(std::size_t(Width - percent * Width / 100), ' ') << "] " << percent << '%' << std::flush;
    }
    void addStep(const std::string& step) override
    {
        clearBar();
        out_ << step << '\n';
    }

private:
    void clearBar()
    {
        if (bar_ && percent_ >= 0)
            out_ << "\r\033[K";
        percent_ = -1;
    }

    std::ostream& out_;
    bool bar_;
    int minimum_ = 0;
    int maximum_ = 100;
    int percent_ = -1;
    bool outcome_ = false;
    std::string address_, write_, read_;
};

// The named file read as the station reads a user's file, or why it cannot be.
std::optional<std::string> readUserFile(const fs::path& file, std::uintmax_t sizeLimit, std::ostream& err)
{
    std::string reason;
    auto text = readFileBounded(file, sizeLimit, &reason);
    if (!text)
        err << ErrorPrefix << "File " << file.string() << " tidak dapat dibaca: " << reason << ".\n";
    return text;
}

bool isHexFile(const fs::path& file)
{
    auto extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension == ".hex" || extension == ".ihx";
}

// The HEX text to program: a .hex file as it is, any other file assembled.
std::optional<std::string> imageText(const fs::path& file, std::ostream& out, std::ostream& err)
{
    if (isHexFile(file))
        return readUserFile(file, HexFileLimit, err);
    // A source that cannot be read is refused with its reason, as a HEX file
    // is, rather than reported as an assembler that left no listing.
    if (!readUserFile(file, SourceFileLimit, err))
        return std::nullopt;
    return assembleSource(file, out, err);
}

} // namespace

int programCommand(Hookup& hookup, const CommandInput& input, std::ostream& out,
                   std::ostream& err)
{
    const auto& args = input.args;
    if (args.size() != 1) {
        err << ErrorPrefix << "program takes one file\n";
        return ExitUsage;
    }
    const fs::path file = args.front();
    const auto text = imageText(file, out, err);
    if (!text)
        return ExitBadFile;

    TerminalDownloadView view(out);
    ImageTable table;
    Download download(hookup.programmer(), view, table);
    const auto loaded = loadHexImage(*text, table, [&] { return download.start(); });
    if (loaded == HexLoad::NoData) {
        err << NoDataText << '\n';
        return ExitBadFile;
    }
    if (loaded == HexLoad::Stopped) {
        err << NoAnswerText << '\n';
        return ExitNoAnswer;
    }
    // A text without end record would start no download: nothing to program.
    if (loaded != HexLoad::Loaded || (!download.ticking() && download.outcome() == Download::Outcome::None)) {
        err << ErrorFileText << '\n';
        return ExitBadFile;
    }
    while (download.ticking())
        download.tick();
    switch (download.outcome()) {
    case Download::Outcome::Succeeded:
        return ExitDone;
    case Download::Outcome::DoesNotFit:
        return ExitBadFile;
    case Download::Outcome::PortFailed:
        return ExitPortFailed;
    default:
        return ExitCheckFailed;
    }
}
