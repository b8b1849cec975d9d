// veskatra-cli program as a script sees it: the binary run against the simulated
// AT89S52, whose memory file lives in a temporary root.
#include "hex_text.h"
#include "../support/command_run.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace vesk {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary root, which run passes as VESKATRA_ROOT along with the
// simulated port. The simulated chip therefore keeps its memory in chipFile across the runs of one
// test, and tests never share a chip.
class ProgramCommand : public testing::Test {
protected:
    fs::path root() const { return fs::path(rootDir.path().toStdString()); }
    fs::path chipFile() const { return root() / "simulated-AT89S52.bin"; }

    vesk::test::CommandRun run(const QStringList& arguments) const
    {
        return vesk::test::runProgram(VESK_BIN_DIR "/veskatra-cli", arguments,
                                      {"VESKATRA_ROOT=" + QString::fromStdString(root().string()), "VESKATRA_PORT=sim"});
    }

    fs::path writeFile(const std::string& name, const std::string& text) const
    {
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(root() / name, std::ios::binary) << text;
        return root() / name;
    }

    std::vector<std::uint8_t> chipMemory() const
    {
        std::ifstream in(chipFile(), std::ios::binary);
        // A missing chip file reads as an empty vector.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    QTemporaryDir rootDir;
};

// The exact standard output of a successful program run; comparisons are made on the whole text.
constexpr auto Succeeded = "Menghapus Data pada MCU\nMengisi Program dan Ferivikasi\n"
                           "Proses Pengisian Selesai !\nProses Pengisian Berhasil\n";

TEST_F(ProgramCommand, AFullImageProgramsAndVerifies)
{
    // 8192 bytes fills the range 0000H-1FFFH that a later case reports as the AT89S52's 8 KB.
    const auto image = test::patternImage(8192);
    const auto file = writeFile("image.hex", test::hexText(image));
    const auto result = run({"program", QString::fromStdString(file.string())});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, Succeeded);
    EXPECT_EQ(chipMemory(), image);
}

// The names the station's HEX file dialog offers are HEX files here too, in any case.
TEST_F(ProgramCommand, AnIhxFileIsProgrammedAsHex)
{
    const auto image = test::patternImage(64);
    const auto result = run({"program", QString::fromStdString(writeFile("image.IHX", test::hexText(image)).string())});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, Succeeded);
}

TEST_F(ProgramCommand, ACorruptedChecksumTouchesNothing)
{
    const auto image = test::patternImage(256);
    // The first program leaves a known image so that the later run can be shown to have erased
    // nothing.
    ASSERT_EQ(run({"program", QString::fromStdString(writeFile("first.hex", test::hexText(image)).string())}).status, 0);
    auto text = test::hexText(test::patternImage(512));
    // hexText writes 16-byte records of 43 characters plus CRLF, 45 in all. The third record's
    // '\r' is therefore at index 133, the first at or after 100, and index 132 is its last
    // checksum digit. Flipping that digit's low bit breaks the checksum.
    text[text.find('\r', 100) - 1] ^= 1; // the last checksum digit of the third record
    const auto result = run({"program", QString::fromStdString(writeFile("broken.hex", text).string())});
    EXPECT_EQ(result.status, 65);
    EXPECT_EQ(result.out, "Error File\n");
    const auto memory = chipMemory();
    // Only the first image's 256 bytes are compared, since chipMemory returns the whole memory
    // file.
    EXPECT_TRUE(std::equal(image.begin(), image.end(), memory.begin()));
}

TEST_F(ProgramCommand, OutcomesGiveTheirExitStatus)
{
    // Four bytes placed at 0100H put 32 at 0102. That is why the stuck-byte fault there reports
    // Write 32 and Read FF.
    const auto file = writeFile("small.HEX", test::hexText({0x10, 0x21, 0x32, 0x43}, 0x0100)).string();
    const struct {
        const char* fault;
        int status;
        std::string out;
    } cases[] = {
        {"stuck-byte=0102", 1,
         "Menghapus Data pada MCU\nMengisi Program dan Ferivikasi\n Address : 0102\n Write       : 32\n"
         " Read      : FF\nProses Pengisian Gagal !.\nProses Pengisian Gagal\n"},
        {"slow-write", 0, Succeeded},
        {"nochip", 2, "Komunikasi Gagal. Micro Controller tidak Mersepon.\n"},
    };
    for (const auto& c : cases) {
        // The --sim-fault option goes before the program subcommand. The cases map exit 1 to a
        // verify failure and 2 to an unanswering chip, while a slow write still succeeds.
        const auto result = run({"--sim-fault", c.fault, "program", QString::fromStdString(file)});
        EXPECT_EQ(result.status, c.status) << c.fault;
        EXPECT_EQ(result.out, c.out) << c.fault;
    }
}

// An image is checked against the chip before anything is erased.
TEST_F(ProgramCommand, AnImageThatCannotBeProgrammedLeavesTheChipUntouched)
{
    // Programs 12 34 so that the check below sees 12 34 FF only if the chip was never erased.
    ASSERT_EQ(run({"program", QString::fromStdString(writeFile("first.hex", test::hexText({0x12, 0x34})).string())}).status, 0);
    const struct {
        const char* name;
        std::string hex;
        std::string out;
    } cases[] = {
        {"outside.hex", test::hexText({0x55}, 0x2000),
         "Proses Pengisian Gagal !.\nProgram tidak muat di AT89S52: alamat 2000H di luar 0000H-1FFFH (8 KB).\n"},
        {"conflict.hex", ":0100000055AA\n:010000006699\n:00000001FF\n", "Error File\n"},
    };
    // 2000H is one past 1FFFH, the last address of 8 KB. The conflict file gives address 0000 two
    // different bytes and is refused as Error File, before any erase.
    for (const auto& c : cases) {
        const auto result = run({"program", QString::fromStdString(writeFile(c.name, c.hex).string())});
        EXPECT_EQ(result.status, 65) << c.name;
        EXPECT_EQ(result.out, c.out) << c.name;
        const auto memory = chipMemory();
        EXPECT_EQ(std::vector<std::uint8_t>(memory.begin(), memory.begin() + 3),
                  (std::vector<std::uint8_t>{0x12, 0x34, 0xFF})) << c.name;
    }
}

TEST_F(ProgramCommand, ASourceIsAssembledFirst)
{
    const auto source = writeFile("blink.v51", "        ORG 0\n        MOV A,#55H\n        SJMP $\n        END\n");
    const auto result = run({"program", QString::fromStdString(source.string())});
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_EQ(result.out, Succeeded);
    const auto memory = chipMemory();
    // MOV A,#55H assembles to 74 55 and SJMP $ to 80 FE, a jump onto itself. The fifth byte stays
    // FF from the erase.
    EXPECT_EQ(std::vector<std::uint8_t>(memory.begin(), memory.begin() + 5),
              (std::vector<std::uint8_t>{0x74, 0x55, 0x80, 0xFE, 0xFF}));
}

TEST_F(ProgramCommand, ASourceWithErrorsIsNotProgrammed)
{
    // R9 is not an 8051 register, so the source has exactly one error; only pieces of the error
    // report are looked for.
    const auto source = writeFile("bad.v51", "        MOV A,R9\n        END\n");
    const auto result = run({"program", QString::fromStdString(source.string())});
    EXPECT_EQ(result.status, 65);
    EXPECT_NE(result.out.find("Nomor 1 : "), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Di temukan 1 Kesalahan."), std::string::npos) << result.out;
}

// A source goes through the station's build: its $INCLUDE files are found beside
// it though the assembler runs elsewhere, and its HEX and listing copies are
// left beside it as Compile leaves them.
TEST_F(ProgramCommand, ASourceIsBuiltAsCompileBuildsIt)
{
    const struct {
        const char* folder;
        const char* board; // the included file
        int status;
        const char* output; // a piece of what it prints
        bool hexCopy;
    } cases[] = {
        {"sound", "LED EQU 55H\n", 0, "Proses Pengisian Berhasil\n", true},
        {"broken", "LED EQU\n", 65, "Nomor 1 : Operand tidak ditemukan pada Instruksi.\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        // Each case sits in its own folder, so each board.inc is found beside its own source.
        fs::create_directories(root() / c.folder);
        writeFile(std::string(c.folder) + "/board.inc", c.board);
        const auto source = writeFile(std::string(c.folder) + "/blink.v51",
                                      "$INCLUDE (board.inc)\n        ORG 0\n        MOV A,#LED\n        SJMP $\n        END\n");
        const auto result = run({"program", QString::fromStdString(source.string())});
        EXPECT_EQ(result.status, c.status) << result.out;
        EXPECT_NE(result.out.find(c.output), std::string::npos) << result.out;
        // A listing is written in both cases, but a HEX copy only when assembly succeeds.
        EXPECT_TRUE(fs::is_regular_file(root() / c.folder / "Listing File" / "blink.LST"));
        EXPECT_EQ(fs::is_regular_file(root() / c.folder / "HEX File" / "blink.HEX"), c.hexCopy);
    }
    // Memory is checked after the loop because the broken case must not have replaced what the
    // sound case programmed.
    const auto memory = chipMemory();
    EXPECT_EQ(std::vector<std::uint8_t>(memory.begin(), memory.begin() + 5),
              (std::vector<std::uint8_t>{0x74, 0x55, 0x80, 0xFE, 0xFF}));
}

TEST_F(ProgramCommand, AFileWithoutDataErasesNothing)
{
    const auto image = test::patternImage(64);
    ASSERT_EQ(run({"program", QString::fromStdString(writeFile("first.hex", test::hexText(image)).string())}).status, 0);
    // Two end records and no data take the no-data path: exit 65, and the chip is not erased.
    const auto result = run({"program", QString::fromStdString(writeFile("ends.hex", ":00000001FF\n:00000001FF\n").string())});
    EXPECT_EQ(result.status, 65);
    EXPECT_EQ(result.out, "File HEX tidak berisi data.\n");
    const auto memory = chipMemory();
    EXPECT_TRUE(std::equal(image.begin(), image.end(), memory.begin()));
}

// Names of HEX files that are no files, or too big to be one the station
// writes, and of sources that are no files: refused with the reason, without
// reading them or waiting on them, the chip untouched and nothing built.
TEST_F(ProgramCommand, WhatIsNoHexFileIsRefusedUnread)
{
    const auto image = test::patternImage(64);
    ASSERT_EQ(run({"program", QString::fromStdString(writeFile("first.hex", test::hexText(image)).string())}).status, 0);

    fs::create_directories(root() / "folder.hex");
    fs::create_directories(root() / "folder.v51");
    // A FIFO blocks a reader that has no writer, so it must be refused by its type, unread.
    ASSERT_EQ(::mkfifo((root() / "fifo.hex").c_str(), 0600), 0);
    // Behind the symlink, /dev/zero never ends, so it must be refused as not a regular file rather
    // than read.
    fs::create_symlink("/dev/zero", root() / "zero.hex");
    std::string big;
    // Appends whole images until the text passes 1 MiB, so big.hex is valid HEX refused on its
    // size alone.
    while (big.size() <= (std::size_t(1) << 20))
        big += test::hexText(test::patternImage(8192));
    writeFile("big.hex", big);

    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"folder.hex", "ini sebuah folder, bukan file"},
        {"fifo.hex", "bukan file biasa"},
        {"zero.hex", "bukan file biasa"},
        {"big.hex", "file lebih besar dari 1 MB"},
        {"missing.hex", "No such file"},
        {"folder.v51", "ini sebuah folder, bukan file"},
        {"missing.v51", "No such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto result = run({"program", QString::fromStdString((root() / c.file).string())});
        EXPECT_EQ(result.status, 65);
        EXPECT_NE(result.out.find("File " + (root() / c.file).string() + " tidak dapat dibaca: "), std::string::npos)
            << result.out;
        EXPECT_NE(result.out.find(c.reason), std::string::npos) << result.out;
        const auto memory = chipMemory();
        EXPECT_TRUE(std::equal(image.begin(), image.end(), memory.begin()));
        // No Listing File folder means no build was run for the refused .v51 names.
        EXPECT_FALSE(fs::exists(root() / "Listing File"));
    }
}

} // namespace
} // namespace vesk
