/*
 * Drives BuildRun against a RecordingLauncher that only records its calls, and each test plays the
 * assembler itself: it writes a listing and a HEX file into the work directory and emits the
 * launcher's finished signal with the assembler's path. start copies the source to TEMP.XXX in the
 * work directory and launches asem there, with ASEM_INCLUDE set to the source's folder. poll then
 * returns true while the assembler runs and false once the build has ended. At the end the build
 * scans the listing for error entries, loads the HEX into buffer, copies both outputs into "HEX
 * File" and "Listing File" folders beside the source, and empties the work directory. state and
 * statusText give the outcome, the status in Indonesian.
 */
#include "assembly/build_run.h"
#include "assembly/source_copies.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace vesk {
namespace {

namespace fs = std::filesystem;

// Writes the text as raw bytes, replacing any earlier file of that name.
void writeFile(const fs::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

// Reads the whole file byte for byte into one string.
std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::string CleanListing = "asem listing\n    1: 0000 00     NOP\n    2:            END\n";
// Two error lines, each below its numbered line, which the scan turns into two entries.
const std::string ListingWithErrors = "asem listing\n    1: 0000        MOV A,R9\n@@@@@ illegal operand @@@@@\n"
                                      "    2:            SJMP nowhere\n@@@@@ symbol not defined @@@@@\n    3: END\n";
const std::string Hex = ":0100000000FF\n:00000001FF\n";

// A work directory, a source folder and a launcher that only records: the test
// plays the assembler by writing its outputs and reporting its end. The assembler
// lies outside the work directory, as veskatra-cli's does.
class BuildRunTest : public testing::Test {
protected:
    fs::path install() const { return fs::path(installDir.path().toStdString()); }
    // The assembler lies in toolDir, outside the work directory.
    fs::path assembler() const { return fs::path(toolDir.path().toStdString()) / "asem"; }
    fs::path sources() const { return fs::path(sourceDir.path().toStdString()); }

    fs::path source(const std::string& name, const std::string& text = "NOP\nEND\n")
    {
        writeFile(sources() / name, text);
        return sources() / name;
    }

    // The assembler ends, having written what it was given (nothing for an empty text).
    void assemblerEnds(const std::string& listing, const std::string& hex = {})
    {
        // The outputs are named TEMP.LST and Temp.Hex here and temp.lst elsewhere, so the build
        // must find them whatever their letter case. An empty listing means no file is written and
        // the exit status is 2.
        if (!listing.empty())
            writeFile(install() / "TEMP.LST", listing);
        if (!hex.empty())
            writeFile(install() / "Temp.Hex", hex);
        emit launcher.finished(QString::fromStdString(assembler().string()), listing.empty() ? 2 : 0);
    }

    QTemporaryDir installDir;
    QTemporaryDir sourceDir;
    QTemporaryDir toolDir;
    RecordingLauncher launcher;
    // build reads assembler() and install() while it is constructed; members are initialized in
    // declaration order, so the QTemporaryDir members must stay declared above it.
    BuildRun build{launcher, assembler(), install()};
};

TEST_F(BuildRunTest, StartsTheAssemblerOnACopyOfTheSource)
{
    // A stale temp.xxx must be replaced by the fresh TEMP.XXX, not kept beside it.
    writeFile(install() / "temp.xxx", "left by an earlier build");
    const auto file = source("blink.v51", "MOV A,#1\nEND\n");
    build.start(file);

    ASSERT_EQ(launcher.calls.size(), 1);
    EXPECT_EQ(launcher.calls[0].program.toStdString(), assembler().string());
    EXPECT_EQ(launcher.calls[0].arguments, QStringList{"TEMP.XXX"});
    EXPECT_EQ(launcher.calls[0].workingDirectory.toStdString(), install().string());
    // The copy's $INCLUDE files are those beside the source.
    const QProcessEnvironment& environment = launcher.calls[0].extraEnvironment;
    // Only ASEM_INCLUDE is added to the environment. It points at the source's folder, because the
    // copy no longer sits beside the source's include files.
    EXPECT_EQ(environment.keys(), QStringList{"ASEM_INCLUDE"});
    EXPECT_EQ(environment.value("ASEM_INCLUDE").toStdString(), sources().string());
    EXPECT_EQ(readFile(install() / "TEMP.XXX"), "MOV A,#1\nEND\n");
    EXPECT_FALSE(fs::exists(install() / "temp.xxx"));
    EXPECT_EQ(build.state(), BuildRun::State::Building);
    EXPECT_EQ(build.statusText(), "Compile");
    EXPECT_EQ(build.source(), file);
}

TEST_F(BuildRunTest, WaitsForTheAssemblerToEndBeforeReadingTheListing)
{
    build.start(source("a.v51"));
    // A partial listing that appears while the assembler is still running must not end the build.
    writeFile(install() / "temp.lst", CleanListing.substr(0, 20)); // still being written
    EXPECT_TRUE(build.poll());
    EXPECT_TRUE(build.poll());
    // Ends of other programs, an asem in the work directory among them.
    emit launcher.finished("/usr/bin/other-program", 0);
    emit launcher.finished(QString::fromStdString((install() / "asem").string()), 0);
    EXPECT_TRUE(build.poll());
    assemblerEnds(CleanListing, Hex);
    EXPECT_FALSE(build.poll());
    EXPECT_EQ(build.state(), BuildRun::State::Succeeded);
}

TEST_F(BuildRunTest, SuccessLoadsTheHexMakesTheCopiesAndCleansUp)
{
    // The copies take the name up to the first dot, so blink.test.v51 gives blink.HEX and
    // blink.LST.
    const auto file = source("blink.test.v51");
    build.start(file);
    assemblerEnds(CleanListing, Hex);
    EXPECT_FALSE(build.poll());

    EXPECT_EQ(build.state(), BuildRun::State::Succeeded);
    EXPECT_EQ(build.statusText(), "Compail Berhasil");
    EXPECT_TRUE(build.entries().empty());
    EXPECT_EQ(build.buffer(), Hex);
    EXPECT_EQ(readFile(sources() / "HEX File" / "blink.HEX"), Hex);
    EXPECT_EQ(readFile(sources() / "Listing File" / "blink.LST"), CleanListing);
    // TEMP.XXX and both outputs are gone from the work directory.
    EXPECT_TRUE(fs::is_empty(install()));
    EXPECT_FALSE(build.poll()) << "the poll has ended";
}

TEST_F(BuildRunTest, ErrorsGiveRawEntriesAndDropTheOldHexCopy)
{
    const auto file = source("blink.v51");
    fs::create_directories(sources() / "HEX File");
    // hexCopyPath gives the same path a successful build writes to, so the failed build must
    // delete this file.
    writeFile(hexCopyPath(file), "an earlier build's HEX");
    build.start(file);
    assemblerEnds(ListingWithErrors);
    EXPECT_FALSE(build.poll());

    EXPECT_EQ(build.state(), BuildRun::State::Failed);
    // The count in the status is the number of scanned entries, here two.
    EXPECT_EQ(build.statusText(), "Di temukan 2 Kesalahan.");
    EXPECT_EQ(build.entries(), (std::vector<std::string>{"1 :  illegal operand ", "2 :  symbol not defined "}));
    EXPECT_EQ(build.buffer(), ListingWithErrors);
    EXPECT_FALSE(fs::exists(hexCopyPath(file)));
    EXPECT_EQ(readFile(listingCopyPath(file)), ListingWithErrors);
    EXPECT_TRUE(fs::is_empty(install()));
}

TEST_F(BuildRunTest, ASecondBuildReplacesBothCopies)
{
    const auto file = source("blink.v51");
    build.start(file);
    assemblerEnds(ListingWithErrors);
    build.poll();
    // The same BuildRun starts a second build after the first has ended.
    build.start(file);
    assemblerEnds(CleanListing, Hex);
    build.poll();

    EXPECT_EQ(build.state(), BuildRun::State::Succeeded);
    EXPECT_EQ(readFile(hexCopyPath(file)), Hex);
    EXPECT_EQ(readFile(listingCopyPath(file)), CleanListing);
}

TEST_F(BuildRunTest, CopiesOfASourceWithoutDotHaveNoBaseName)
{
    const auto file = source("blink");
    build.start(file);
    assemblerEnds(CleanListing, Hex);
    build.poll();
    EXPECT_EQ(readFile(sources() / "HEX File" / ".HEX"), Hex);
    EXPECT_EQ(readFile(sources() / "Listing File" / ".LST"), CleanListing);
}

TEST_F(BuildRunTest, AnAssemblerThatCannotStartEndsTheBuild)
{
    // A launcher that reports a failed start leaves the build NotStarted, and poll returns false
    // at once.
    launcher.startResult = false;
    build.start(source("blink.v51"));
    EXPECT_FALSE(build.poll());
    EXPECT_EQ(build.state(), BuildRun::State::NotStarted);
    EXPECT_EQ(build.statusText(), "Assembler tidak dapat dijalankan.");
}

// A launcher whose program ends before start returns: QProcess reports a
// failed fork (and, in later Qt versions, a failed exec) from within start.
class EndingWhileStartingLauncher final : public Launcher {
public:
    bool start(const QString& program, const QStringList&, const QString&, const QProcessEnvironment&) override
    {
        emit finished(program, -1);
        return true;
    }
};

TEST_F(BuildRunTest, AnAssemblerEndingWhileStartingEndsTheBuild)
{
    EndingWhileStartingLauncher ending;
    BuildRun endingBuild{ending, assembler(), install()};
    endingBuild.start(source("blink.v51"));
    EXPECT_FALSE(endingBuild.poll());
    // No listing was ever written, so the build ends as NoListing.
    EXPECT_EQ(endingBuild.state(), BuildRun::State::NoListing);
}

TEST_F(BuildRunTest, AnAssemblerEndingWithoutListingEndsTheBuild)
{
    // The stale temp.lst must be cleared at start, or it would be read as this run's listing.
    writeFile(install() / "temp.lst", CleanListing); // a stale listing of a run that never finished
    build.start(source("blink.v51"));
    assemblerEnds({});
    EXPECT_FALSE(build.poll());
    EXPECT_EQ(build.state(), BuildRun::State::NoListing);
    EXPECT_EQ(build.statusText(), "Assembler berhenti tanpa Listing.");
}

TEST_F(BuildRunTest, AListingWithoutErrorsButNoHexEndsTheBuild)
{
    const auto file = source("blink.v51");
    build.start(file);
    assemblerEnds(CleanListing);
    EXPECT_FALSE(build.poll());
    EXPECT_EQ(build.state(), BuildRun::State::NoHex);
    EXPECT_EQ(build.statusText(), "Assembler berhenti tanpa File HEX.");
    // The listing copy is still made when there is no HEX file.
    EXPECT_EQ(readFile(listingCopyPath(file)), CleanListing);
}

// Outputs in place of the assembler's files that are no files: a folder and a
// FIFO nobody writes to. They end the build instead of aborting the station or
// leaving the poll waiting for a writer.
TEST_F(BuildRunTest, OutputsThatAreNoFilesEndTheBuild)
{
    const struct {
        const char* name;
        const char* listing;
        const char* hex;
        BuildRun::State state;
    } cases[] = {
        {"listing is a folder", "folder", nullptr, BuildRun::State::NoListing},
        {"listing is a FIFO", "fifo", nullptr, BuildRun::State::NoListing},
        {"HEX is a folder", nullptr, "folder", BuildRun::State::NoHex},
        {"HEX is a FIFO", nullptr, "fifo", BuildRun::State::NoHex},
    };
    // Turns the path into a folder with content, or into a FIFO; an ASSERT inside the lambda
    // returns only from the lambda.
    const auto make = [](const fs::path& file, const char* kind) {
        if (std::string(kind) == "folder")
            fs::create_directories(file / "inside");
        else
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        build.start(source("blink.v51"));
        if (c.listing)
            make(install() / "temp.lst", c.listing);
        else
            writeFile(install() / "temp.lst", CleanListing);
        if (c.hex)
            make(install() / "temp.hex", c.hex);
        // The exit status is 0, so the state can only come from the outputs themselves.
        emit launcher.finished(QString::fromStdString(assembler().string()), 0);
        EXPECT_FALSE(build.poll());
        EXPECT_EQ(build.state(), c.state);
        // The same build is reused for every case, so each case clears what it made before the
        // next start.
        for (const auto* name : {"temp.lst", "temp.hex"})
            fs::remove_all(install() / name);
    }
}

} // namespace
} // namespace vesk
