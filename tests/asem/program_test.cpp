// The asem program as the station starts it: output names, options, exit
// status and the HEX file's form.
#include "asem_test_support.h"

#include <gtest/gtest.h>

#include <map>

#include <sys/stat.h>

namespace vesk::asem::test {
namespace {

namespace fs = std::filesystem;

// The 200H block comes first in the source but must come last in the HEX file. The 20 bytes at 10H
// exceed the 16-byte record, so they split into records at 10H and 20H.
const char* const kGood = "        ORG 200H\n        DB 1,2,3\n        ORG 0\n        LJMP 200H\n"
                          "        ORG 10H\n        DB 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19\n        END\n";

TEST(Program, WritesBaseHexAndLstIntoTheCurrentFolder)
{
    ScratchDir dir;
    fs::create_directory(dir.path() / "src");
    dir.write("src/TEMP.XXX", kGood);
    // The outputs take the source's base name TEMP with lower-case .lst and .hex, and land in the
    // working folder rather than beside the source.
    const ProgramRun run = runAsem(dir.path(), {"src/TEMP.XXX"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(fs::exists(dir.path() / "TEMP.lst"));
    EXPECT_TRUE(fs::exists(dir.path() / "TEMP.hex"));
    EXPECT_FALSE(fs::exists(dir.path() / "src/TEMP.lst"));
    // No file with a .part extension may be left behind once the run ends.
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().extension().string().find(".part"), std::string::npos) << entry.path();
}

TEST(Program, HexRecordsAreOrderedShortAndChecked)
{
    ScratchDir dir;
    dir.write("prog.asm", kGood);
    ASSERT_EQ(runAsem(dir.path(), {"prog.asm"}).exitCode, 0);
    const std::string hex = dir.read("prog.hex");
    EXPECT_EQ(hex, ":03000000020200F9\n"
                   ":10001000000102030405060708090A0B0C0D0E0F68\n"
                   ":040020001011121396\n"
                   ":03020000010203F5\n"
                   ":00000001FF\n");
    // The records carry 3 + 16 + 4 + 3 = 26 data bytes: the LJMP, the table split at 20H, and DB
    // 1,2,3.
    EXPECT_EQ(readIntelHex(hex).size(), 26u);
}

TEST(Program, OptionsChooseOutputsAndIncludeFolders)
{
    ScratchDir dir;
    fs::create_directories(dir.path() / "lib");
    fs::create_directories(dir.path() / "out");
    dir.write("lib/board.inc", "LED BIT P1.7\n");
    dir.write("prog.asm", "$INCLUDE(board.inc)\n SETB LED\n END\n");
    const ProgramRun run =
        runAsem(dir.path(), {"-I", "lib", "--hex", "out/a.hex", "--list", "out/a.lst", "prog.asm"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // P1.7 is bit address 97H and SETB bit is D2H, so these two bytes show that board.inc came
    // from lib and that the code went to out/a.hex.
    EXPECT_EQ(bytesAt(readIntelHex(dir.read("out/a.hex")), 0, 2), (std::vector<std::uint8_t>{0xD2, 0x97}));
    EXPECT_TRUE(fs::exists(dir.path() / "out/a.lst"));
    // Naming the HEX file replaces the default prog.hex, so no file of that name is made.
    EXPECT_FALSE(fs::exists(dir.path() / "prog.hex"));
}

// An $INCLUDE file is looked for beside the source, in the -I folders, in the
// ASEM_INCLUDE folders in their order, then in the current folder: each copy of
// board.inc names another bit, so the code shows which copy was taken.
TEST(Program, IncludeFilesAreFoundInTheirSearchOrder)
{
    const struct {
        const char* what;
        std::vector<const char*> copiesIn; // folders holding a board.inc
        const char* taken;                 // the folder whose copy is used; nullptr: none found
    } cases[] = {
        {"only in the second ASEM_INCLUDE folder", {"env2"}, "env2"},
        {"ASEM_INCLUDE folders in their order", {"env2", "env1"}, "env1"},
        {"-I before ASEM_INCLUDE", {"env1", "lib"}, "lib"},
        {"beside the source before all", {"env1", "lib", "src"}, "src"},
        {"ASEM_INCLUDE before the current folder", {".", "env2"}, "env2"},
        {"nowhere", {}, nullptr},
    };
    // Each folder's copy defines LED at its own bit, written in decimal by to_string (0x90 becomes
    // 144), so the SETB operand shows which copy was taken.
    const std::map<std::string, std::uint8_t> bitOf = {
        {"src", 0x90}, {"lib", 0x91}, {"env1", 0x92}, {"env2", 0x93}, {".", 0x94}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        // Every folder exists in every case, so only the place where board.inc lies decides the
        // outcome.
        for (const auto& [folder, bit] : bitOf) fs::create_directories(dir.path() / folder);
        dir.write("src/prog.asm", "$INCLUDE(board.inc)\n SETB LED\n END\n");
        for (const char* folder : c.copiesIn)
            dir.write(std::string(folder) + "/board.inc", "LED BIT " + std::to_string(bitOf.at(folder)) + "\n");
        // A folder that does not exist and empty entries are passed over.
        const ProgramRun run =
            runAsem(dir.path(), {"-I", "lib", "src/prog.asm"}, {"ASEM_INCLUDE=missing:env1::env2:"});
        if (!c.taken) {
            EXPECT_EQ(run.exitCode, 1) << run.output;
            EXPECT_NE(run.output.find("include file not found"), std::string::npos) << run.output;
            continue;
        }
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(bytesAt(readIntelHex(dir.read("prog.hex")), 0, 2),
                  (std::vector<std::uint8_t>{0xD2, bitOf.at(c.taken)}));
    }
}

TEST(Program, ErrorsLeaveAListingAndNoHex)
{
    ScratchDir dir;
    // A HEX file left from an earlier build must be removed when this build fails, so it cannot
    // pass for a current result.
    dir.write("prog.hex", ":0100000000FF\n:00000001FF\n"); // from an earlier build
    dir.write("prog.asm", " MOV A,#300\n END\n");
    const ProgramRun run = runAsem(dir.path(), {"prog.asm"});
    EXPECT_EQ(run.exitCode, 1);
    // The listing is still written, with the message between the @@@@@ markers.
    EXPECT_NE(dir.read("prog.lst").find("@@@@@ expression out of range @@@@@"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.path() / "prog.hex"));
}

// Exit status 2 marks a run that could not read or write its files or understand its command line,
// unlike status 1 for errors in the source.
TEST(Program, ExitStatusTwoWhenFilesFail)
{
    ScratchDir dir;
    dir.write("prog.asm", " NOP\n END\n");
    struct Case {
        const char* args;
        const char* says;
    } cases[] = {
        {"missing.asm", "cannot read missing.asm"},
        {"--list nofolder/x.lst prog.asm", "cannot write nofolder/x.lst"},
        {"--hex nofolder/x.hex prog.asm", "cannot write nofolder/x.hex"},
        {"", "no source file given"},
        {"--bogus prog.asm", "unknown option --bogus"},
    };
    for (const Case& c : cases) {
        // words splits the argument string at blanks; the empty string gives no arguments at all.
        const ProgramRun run = runAsem(dir.path(), words(c.args));
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << ": " << run.output;
    }
}

// An output path that is a source file (by any spelling or link) is
// refused before anything is written; the source stays as it was.
TEST(Program, RefusesToWriteOverASource)
{
    ScratchDir dir;
    const std::string source = "$INCLUDE(defs.inc)\n MOV A,#K\n END\n";
    dir.write("ok.a51", source);
    dir.write("defs.inc", "K EQU 1\n");
    fs::create_symlink("ok.a51", dir.path() / "link.a51");
    fs::create_hard_link(dir.path() / "ok.a51", dir.path() / "hard.a51");
    // Each case aims an output at a source by another path: the same name, a ./ spelling, a
    // symbolic link, a hard link, the included file, and a source named through a link.
    for (const char* args : {"ok.a51 --hex ok.a51", "ok.a51 --list ./ok.a51", "ok.a51 --hex link.a51",
                             "ok.a51 --list hard.a51", "ok.a51 --list defs.inc", "link.a51 --hex ok.a51"}) {
        const ProgramRun run = runAsem(dir.path(), words(args));
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_NE(run.output.find("source file"), std::string::npos) << args << ": " << run.output;
        // The main source and its include file must stay exactly as written.
        EXPECT_EQ(dir.read("ok.a51"), source) << args;
        EXPECT_EQ(dir.read("defs.inc"), "K EQU 1\n") << args;
    }
}

// Only a regular file of at most 64 MB is read as a source.
TEST(Program, RefusesSourcesThatAreNoPlainFiles)
{
    ScratchDir dir;
    fs::create_directory(dir.path() / "folder.a51");
    ASSERT_EQ(::mkfifo((dir.path() / "pipe.a51").c_str(), 0600), 0);
    dir.write("huge.a51", "");
    // 65 << 20 is 68,157,440 bytes, 1 MiB over the limit; resize_file grows the file without
    // writing any data.
    fs::resize_file(dir.path() / "huge.a51", std::uintmax_t(65) << 20); // sparse: no 65 MB written
    const struct {
        const char* source;
        const char* says;
    } cases[] = {
        {"folder.a51", "it is a folder"},
        {"pipe.a51", "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {"huge.a51", "larger than 64 MB"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runAsem(dir.path(), {"--hex", "out.hex", "--list", "out.lst", c.source});
        EXPECT_EQ(run.exitCode, 2) << c.source;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.source << ": " << run.output;
        // No listing appears, so the source is refused before any output is opened.
        EXPECT_FALSE(fs::exists(dir.path() / "out.lst")) << c.source;
    }
}

TEST(Program, HelpAndVersion)
{
    ScratchDir dir;
    const ProgramRun help = runAsem(dir.path(), {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("usage: asem"), std::string::npos);
    EXPECT_NE(help.output.find("ASEM_INCLUDE"), std::string::npos);
    const ProgramRun version = runAsem(dir.path(), {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // rfind from position 0 matches only at the start, so the output must begin with "asem ".
    EXPECT_EQ(version.output.rfind("asem ", 0), 0u) << version.output;
}

} // namespace
} // namespace vesk::asem::test
