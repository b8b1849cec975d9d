// veskatra-cli as a script sees it: the binary run against the simulated chip,
// whose memory file lives in a temporary root.
#include "../support/command_run.h"
#include "../support/scoped_environment.h"

#include <gtest/gtest.h>

#include <QStandardPaths>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using vesk::test::CommandRun;

// Each test gets an empty directory named by process id under the system temp path. It is exported
// as VESKATRA_ROOT, with VESKATRA_PORT=sim, and removed again in TearDown.
class Cli : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("vesk-cli-" + std::to_string(::getpid()));
        // Clears whatever an earlier run with the same process id left behind.
        fs::remove_all(root);
        fs::create_directories(root);
        environment.set("VESKATRA_ROOT", root.c_str());
        environment.set("VESKATRA_PORT", "sim");
    }
    void TearDown() override { fs::remove_all(root); }

    // The arguments are the words of `args`; no test passes one with a blank.
    CommandRun run(const std::string& args) const
    {
        // Splitting skips empty words, so run("") starts the binary with no arguments at all.
        return vesk::test::runProgram(VESK_BIN_DIR "/veskatra-cli", QString::fromStdString(args).split(' ', Qt::SkipEmptyParts));
    }

    // The simulated AT89S52's memory file with the given bytes programmed.
    void programChipFile(const std::vector<std::pair<int, std::uint8_t>>& bytes) const
    {
        // 8192 bytes of 0xFF, the unprogrammed image; each address passed in must lie in 0..8191.
        std::vector<char> memory(8192, char(0xFF));
        for (auto [address, value] : bytes)
            memory[address] = char(value);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the next run.
        std::ofstream(root / "simulated-AT89S52.bin", std::ios::binary).write(memory.data(), memory.size());
    }

    vesk::test::ScopedEnvironment environment;
    fs::path root;
};

} // namespace

TEST_F(Cli, IdentifiesTheSimulatedChip)
{
    // Each row is arguments, exit status and the exact standard output; both simulated faults end
    // with status 2 and the same message.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"id", 0, "Type MCU : AT89S52\n"},
        {"--sim-chip 51 id", 0, "Type MCU : AT89S51\n"},
        {"--sim-fault nochip id", 2, "Komunikasi Gagal. Micro Controller tidak Mersepon.\n"},
        {"--sim-fault miso-low erase", 2, "Komunikasi Gagal. Micro Controller tidak Mersepon.\n"},
    };
    for (const auto& [args, status, out] : cases) {
        const CommandRun result = run(args);
        EXPECT_EQ(result.status, status) << args;
        EXPECT_EQ(result.out, out) << args;
    }
}

TEST_F(Cli, EraseThenBlankCheck)
{
    programChipFile({{0x0100, 0x12}});
    EXPECT_EQ(run("erase").out, "Penghapusan ROM Selesai !.\n");
    const CommandRun blank = run("blank");
    EXPECT_EQ(blank.status, 0);
    // The check runs through to the last address, 1FFF, and exits 0 because every byte is 0xFF.
    EXPECT_EQ(blank.out, "Memory masih Kosong.\nAlamat : 1FFF\n");
}

TEST_F(Cli, BlankCheckFindsTheFirstProgrammedByte)
{
    // 0x0005 holds 0x00, which counts as programmed, so the scan stops there with status 1 before
    // reaching 0x0100.
    programChipFile({{0x0005, 0x00}, {0x0100, 0x12}});
    const CommandRun result = run("blank");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "Memory masih terisi Program.\nAlamat : 0005\n");
}

TEST_F(Cli, ReadShowsTheChipBytesAtTheirAddresses)
{
    programChipFile({{0x0000, 0x02}, {0x0011, 0xA5}, {0x1FFF, 0x5A}});
    const CommandRun result = run("read");
    ASSERT_EQ(result.status, 0);
    EXPECT_EQ(result.out.rfind(" Address 00 01 02", 0), 0u);
    // Rows hold 16 bytes: 0x0011 is the second byte of row 0010, and 0x1FFF the last byte of row
    // 1FF0.
    EXPECT_NE(result.out.find("\n   0000  02 FF FF"), std::string::npos);
    EXPECT_NE(result.out.find("\n   0010  FF A5 FF"), std::string::npos);
    EXPECT_NE(result.out.find("\n   1FF0  FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF 5A\n"), std::string::npos);
}

TEST_F(Cli, ReadWritesAHexFileHoldingExactlyTheChipBytes)
{
    std::vector<std::pair<int, std::uint8_t>> bytes;
    for (int address = 0; address < 8192; address += 37)
        bytes.push_back({address, std::uint8_t(address * 7)});
    programChipFile(bytes);
    const fs::path hex = root / "chip.hex";
    ASSERT_EQ(run("read --output " + hex.string()).status, 0);

    const QString srecCat = QStandardPaths::findExecutable(QStringLiteral("srec_cat"));
    // The skip comes after the read itself has been checked, so that part still runs without
    // srec_cat.
    if (srecCat.isEmpty())
        GTEST_SKIP() << "srec_cat is not installed";
    const fs::path image = root / "chip.bin";
    const CommandRun convert = vesk::test::runProgram(
        srecCat, {QString::fromStdString(hex.string()), "-intel", "-o", QString::fromStdString(image.string()), "-binary"});
    ASSERT_EQ(convert.status, 0) << convert.out;
    std::ifstream read(image, std::ios::binary), chip(root / "simulated-AT89S52.bin", std::ios::binary);
    const std::string readBytes{std::istreambuf_iterator<char>(read), {}};
    const std::string chipBytes{std::istreambuf_iterator<char>(chip), {}};
    // The last programmed address is 8177, so the 8192-byte size shows the hex file also carries
    // the trailing 0xFF bytes up to 0x1FFF.
    EXPECT_EQ(readBytes.size(), 8192u);
    // EXPECT_TRUE reports only the mismatch, not both 8 KB strings.
    EXPECT_TRUE(readBytes == chipBytes);
}

TEST_F(Cli, StatsAndUsage)
{
    const CommandRun stats = run("--stats id");
    EXPECT_NE(stats.out.find("\nstats: port_accesses="), std::string::npos);
    EXPECT_NE(stats.out.find(" modelled_us="), std::string::npos);
    // Each of these is a usage error: an empty line, an unknown command or option, chip 53, an
    // unknown fault, port lpt1, an extra word, an unknown programmer, or --output with id. All of
    // them exit 64 with the program-name prefix.
    for (const char* args : {"", "frobnicate", "--sim-chip 53 id", "--sim-fault melt id", "--port lpt1 id", "id extra",
                             "--programmer usb id", "--output x.hex id", "--frobnicate id"}) {
        const CommandRun usage = run(args);
        EXPECT_EQ(usage.status, 64) << args;
        EXPECT_EQ(usage.out.rfind("veskatra-cli: ", 0), 0u) << args << ": " << usage.out;
    }
    const CommandRun version = run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("veskatra-cli ", 0), 0u);
    // Naming the sim programmer explicitly gives the same output as plain id.
    EXPECT_EQ(run("--programmer sim id").out, "Type MCU : AT89S52\n");
}

TEST_F(Cli, ProgrammerChoice)
{
    struct Case {
        const char* args;
        int status;
        const char* output; // a piece of what it prints
    };
    // Exit 74 marks an arduino serial port that is not found; the other failures are usage errors
    // with status 64.
    const Case cases[] = {
        {"--programmer sim id", 0, "Type MCU : AT89S52"},
        {"--programmer arduino --port /dev/no-such-board id", 74,
         "Port serial Arduino tidak ditemukan. Periksa kabel USB Arduino dan pilihan port."},
        {"--programmer arduino id", 64, "--programmer arduino needs --port DEVICE"},
        {"--programmer arduino --port /dev/ttyACM0 --baud fast id", 64, "--baud takes"},
        {"--programmer serial id", 64, "--programmer takes sim|parallel|arduino"},
    };
    for (const Case& c : cases) {
        const CommandRun result = run(c.args);
        EXPECT_EQ(result.status, c.status) << c.args << "\n" << result.out;
        EXPECT_NE(result.out.find(c.output), std::string::npos) << c.args << "\n" << result.out;
    }
}
