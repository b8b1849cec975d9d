#include "build_run.h"
#include "build_texts.h"

#include "listing_scan.h"
#include "source_copies.h"
#include "platform/file_read.h"
#include "platform/files.h"

namespace vesk {

namespace fs = std::filesystem;

namespace {

// The temporary build files; on disk their names are matched ignoring case.
constexpr auto TempSource = "temp.xxx";
constexpr auto TempListing = "temp.lst";
constexpr auto TempHex = "temp.hex";
constexpr auto AssemblerArgument = "TEMP.XXX";

// The assembler reads the copy in the work directory: ASEM_INCLUDE points it
// to the folder of the user's source, where that source's $INCLUDE files lie.
QProcessEnvironment includeFolderOf(const fs::path& source)
{
    std::error_code ec;
    const fs::path folder = fs::absolute(source, ec).parent_path();
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("ASEM_INCLUDE"), QString::fromStdString(folder.string()));
    return environment;
}

} // namespace

BuildRun::BuildRun(Launcher& launcher, fs::path assembler, fs::path workDirectory, QObject* parent)
    : QObject(parent), launcher_(launcher), assembler_(std::move(assembler)), workDirectory_(std::move(workDirectory))
{
    connect(&launcher_, &Launcher::finished, this, [this](const QString& program, int) {
        if (assemblersRunning_ > 0 && fs::path(program.toStdString()) == assembler_)
            --assemblersRunning_;
    });
}

fs::path BuildRun::tempFile(const std::string& name) const
{
    return findIgnoringCase(workDirectory_, name);
}

void BuildRun::start(const fs::path& source)
{
    source_ = source;
    entries_.clear();
    buffer_.clear();
    state_ = State::Building;

    // The copy is spelled as the assembler's argument names it: the file
    // system tells letter cases apart even where the station does not.
    std::error_code ec;
    fs::remove(tempFile(TempSource), ec);
    fs::copy_file(source, workDirectory_ / AssemblerArgument, ec);
    // Outputs left by a run that never finished must not pass for this run's.
    fs::remove(tempFile(TempListing), ec);
    fs::remove(tempFile(TempHex), ec);

    // Counted before the start: a launcher may report the end from within it.
    ++assemblersRunning_;
    const auto program = QString::fromStdString(assembler_.string());
    if (!launcher_.start(program, {AssemblerArgument}, QString::fromStdString(workDirectory_.string()),
                         includeFolderOf(source))) {
        --assemblersRunning_;
        state_ = State::NotStarted;
    }
}

bool BuildRun::poll()
{
    if (state_ != State::Building)
        return false;
    if (assemblersRunning_ > 0)
        return true;

    const auto listing = readFileBounded(tempFile(TempListing), ListingFileLimit, nullptr);
    if (!listing || listing->empty()) {
        state_ = State::NoListing;
        return false;
    }
    entries_ = scanListing(*listing);
    if (!entries_.empty()) {
        buffer_ = *listing;
        state_ = State::Failed;
    } else if (const auto hex = readFileBounded(tempFile(TempHex), HexFileLimit, nullptr)) {
        buffer_ = *hex;
        state_ = State::Succeeded;
    } else {
        state_ = State::NoHex;
    }

    copyBesideSource(source_, tempFile(TempHex), tempFile(TempListing));
    std::error_code ec;
    for (const auto* name : {TempSource, TempHex, TempListing})
        fs::remove(tempFile(name), ec);
    return false;
}

std::string BuildRun::statusText() const
{
    switch (state_) {
    case State::Idle:
    case State::Building:
        return std::string(CompileText);
    case State::Succeeded:
        return std::string(BuildSucceededText);
    case State::Failed:
        return errorCountText(entries_.size());
    case State::NotStarted:
        return std::string(AssemblerNotStartedText);
    case State::NoListing:
        return std::string(NoListingText);
    case State::NoHex:
        return std::string(NoHexText);
    }
    return {};
}

} // namespace vesk
