/*
 * Exercises the platform layer without hardware. It covers port-setting parsing and the automatic
 * choice on fake machine roots, directories derived from the environment, bounded file reading,
 * private directory creation, case-insensitive lookup, copying without overwrite, ppdev open
 * errors and the model clock. File tests share a per-process temporary directory that SetUp
 * empties and TearDown removes.
 */
#include "platform/clock.h"
#include "platform/file_read.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/port_selection.h"
#include "platform/ppdev_port.h"
#include "../support/scoped_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace vesk;
namespace fs = std::filesystem;

namespace {

class TemporaryDirectory : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Named by process id so concurrent test processes don't share it. Removing it first
        // clears what an earlier run with the same id left.
        dir = fs::temp_directory_path() / ("vesk-platform-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    void touch(const fs::path& file, const std::string& text = "x") const { std::ofstream(file) << text; }
    fs::path dir;
};

using PortSettingOnAMachine = TemporaryDirectory;
using vesk::test::ScopedEnvironment;

} // namespace

TEST(PortSetting, NamesABackendOrNothing)
{
    EXPECT_EQ(parsePortSetting("sim")->kind, PortSelection::Kind::Simulated);
    const auto device = parsePortSetting("/dev/parport1");
    ASSERT_TRUE(device);
    EXPECT_EQ(device->kind, PortSelection::Kind::Device);
    EXPECT_EQ(device->device, "/dev/parport1");
    // Refused: a bare name, /dev/parport with no number, trailing characters, another device,
    // upper-case SIM and a path that climbs out with ..
    for (const char* value : {"lpt1", "/dev/parport", "/dev/parport0;rm", "/dev/sda", "SIM", "/dev/parport1/../x"})
        EXPECT_FALSE(parsePortSetting(value)) << value;
}

// "auto" on machines made of a few files: the devices and the ports the kernel
// lists, the expected choice stated by each case.
TEST_F(PortSettingOnAMachine, AutoTakesTheFirstPortElseTheSimulator)
{
    struct Machine {
        const char* name;
        std::vector<const char*> files;
        const char* expected; // null: the simulator
    };
    // Each machine is a root holding only the listed files. /dev/parport0 wins over /dev/parport1
    // whatever the creation order. A port listed under sys/class/parport is chosen by its /dev
    // name even without the device file. Any /dev/parport device comes before the kernel's list.
    const Machine machines[] = {
        {"no port", {"dev/tty0", "dev/sda", "sys/class/tty/tty0"}, nullptr},
        {"devices", {"dev/tty0", "dev/parport1", "dev/parport0"}, "/dev/parport0"},
        {"listed by the kernel only", {"dev/tty0", "sys/class/parport/parport2"}, "/dev/parport2"},
        {"devices before the kernel's list", {"dev/parport3", "sys/class/parport/parport0"}, "/dev/parport3"},
    };
    for (const Machine& machine : machines) {
        SCOPED_TRACE(machine.name);
        const fs::path root = dir / machine.name;
        for (const char* file : machine.files) {
            fs::create_directories((root / file).parent_path());
            touch(root / file);
        }
        // An empty setting and auto both choose automatically.
        for (const char* value : {"", "auto"}) {
            const auto selection = parsePortSetting(value, root);
            ASSERT_TRUE(selection) << value;
            EXPECT_TRUE(selection->automatic);
            if (machine.expected) {
                EXPECT_EQ(selection->kind, PortSelection::Kind::Device);
                EXPECT_EQ(selection->device, machine.expected);
            } else {
                EXPECT_EQ(selection->kind, PortSelection::Kind::Simulated);
            }
        }
    }
}

TEST_F(TemporaryDirectory, RootFollowsTheEnvironment)
{
    {
        ScopedEnvironment root("VESKATRA_ROOT", dir.c_str());
        EXPECT_EQ(rootDirectory(), dir);
        EXPECT_EQ(installDirectory(), dir / "Veskatra System");
        EXPECT_EQ(driverDirectory(), dir / "Vesk_io");
    }
    // A null value takes the variable away for its scope, so the root falls back to XDG_DATA_HOME,
    // then to HOME/.local/share.
    ScopedEnvironment noRoot("VESKATRA_ROOT", nullptr);
    ScopedEnvironment data("XDG_DATA_HOME", (dir / "data").c_str());
    EXPECT_EQ(rootDirectory(), dir / "data" / "veskatra");
    ScopedEnvironment noData("XDG_DATA_HOME", nullptr);
    ScopedEnvironment home("HOME", "/home/someone");
    EXPECT_EQ(rootDirectory(), fs::path("/home/someone/.local/share/veskatra"));
}

// Whatever a name stands for, reading it ends at once: only regular files within
// the limit are read; the rest is refused with a reason, unread and unwaited.
TEST_F(TemporaryDirectory, BoundedReadingRefusesWhatIsNoFileWithinTheLimit)
{
    touch(dir / "small", "0123456789");
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zero");
    fs::create_symlink(dir / "small", dir / "link");
    touch(dir / "huge");
    fs::resize_file(dir / "huge", (std::uintmax_t(1) << 20) + 1); // sparse: nothing of it is read

    // FileRules by position: a byte limit, whether symbolic links are followed, and an optional
    // uid the file's owner must have, as the link and owner cases show.
    const struct {
        const char* name;
        FileRules rules;
        const char* text;   // what is read, or nothing
        const char* reason; // part of the reason when refused
    } cases[] = {
        {"small", {10, true, std::nullopt}, "0123456789", nullptr},
        {"small", {9, true, std::nullopt}, nullptr, "lebih besar dari 9 byte"},
        {"link", {HexFileLimit, true, std::nullopt}, "0123456789", nullptr},
        {"link", {HexFileLimit, false, std::nullopt}, nullptr, "link simbolik"},
        {"small", {HexFileLimit, false, ::getuid()}, "0123456789", nullptr},
        {"small", {HexFileLimit, false, ::getuid() + 1}, nullptr, "milik pengguna lain"},
        {"huge", {HexFileLimit, true, std::nullopt}, nullptr, "lebih besar dari 1 MB"},
        {"folder", {HexFileLimit, true, std::nullopt}, nullptr, "folder"},
        {"fifo", {HexFileLimit, true, std::nullopt}, nullptr, "bukan file biasa"},
        {"zero", {HexFileLimit, true, std::nullopt}, nullptr, "bukan file biasa"},
        {"missing", {HexFileLimit, true, std::nullopt}, nullptr, "No such file"},
    };
    // The limit is inclusive: ten bytes pass a limit of 10 and fail 9. The zero link is followed
    // to a character device and refused, and the FIFO is refused without waiting for a writer.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto text = readFileBounded(dir / c.name, c.rules, &error);
        if (c.text) {
            EXPECT_EQ(text, std::string(c.text));
        } else {
            EXPECT_FALSE(text);
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
}

TEST_F(TemporaryDirectory, NewDirectoriesAreOwnerOnlyAndExistingOnesKeepTheirMode)
{
    const fs::path fresh = dir / "a" / "b";
    ASSERT_TRUE(makePrivateDirectory(fresh));
    // Only the leaf b is checked for owner-only mode.
    EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::mask, fs::perms::owner_all);

    // Existing directories keep any mode, even world-writable with the sticky bit, and a trailing
    // separator names the same directory.
    for (const auto mode : {fs::perms::all | fs::perms::sticky_bit, fs::perms::all, fs::perms::owner_all | fs::perms::group_read}) {
        const fs::path existing = dir / "existing";
        fs::create_directory(existing);
        fs::permissions(existing, mode);
        ASSERT_TRUE(makePrivateDirectory(existing));
        ASSERT_TRUE(makePrivateDirectory(existing / ""));
        EXPECT_EQ(fs::status(existing).permissions() & fs::perms::mask, mode);
        fs::remove(existing);
    }

    touch(dir / "file");
    std::string error;
    EXPECT_FALSE(makePrivateDirectory(dir / "file" / "sub", &error));
    EXPECT_NE(error.find("file"), std::string::npos);
    EXPECT_FALSE(makePrivateDirectory(dir / "file", &error));
}

TEST_F(TemporaryDirectory, NamesAreFoundWhateverTheirCase)
{
    touch(dir / "TEMP.lst");
    // The existing spelling is returned whatever case is asked for.
    EXPECT_EQ(findIgnoringCase(dir, "temp.LST"), dir / "TEMP.lst");
    EXPECT_EQ(findIgnoringCase(dir, "TEMP.lst"), dir / "TEMP.lst");
    EXPECT_EQ(findIgnoringCase(dir, "temp.HEX"), dir / "temp.HEX") << "a new file keeps the spelling given";
    EXPECT_EQ(findIgnoringCase(dir / "missing", "x"), dir / "missing" / "x");
}

TEST_F(TemporaryDirectory, CopyNeverOverwrites)
{
    touch(dir / "from", "new");
    touch(dir / "existing", "old");
    EXPECT_TRUE(copyWithoutOverwrite(dir / "from", dir / "to"));
    // An existing target is refused and keeps its old content, as checked below.
    EXPECT_FALSE(copyWithoutOverwrite(dir / "from", dir / "existing"));
    EXPECT_FALSE(copyWithoutOverwrite(dir / "nothing", dir / "to2"));
    std::ifstream existing(dir / "existing");
    std::string text;
    existing >> text;
    EXPECT_EQ(text, "old");
}

TEST_F(TemporaryDirectory, PpdevOpenFailureCarriesTheReason)
{
    std::string error;
    EXPECT_FALSE(PpdevPort::open((dir / "missing").string(), &error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    touch(dir / "notaport");
    EXPECT_FALSE(PpdevPort::open((dir / "notaport").string(), &error)) << "a plain file cannot be claimed";
    EXPECT_FALSE(error.empty());
}

TEST(ModelClock, SleepsAdvanceModelTimeAndAreRecorded)
{
    ModelClock clock;
    clock.advanceUs(5);
    clock.sleepMs(10);
    clock.sleepMs(0);
    // 5 µs + 10 ms + 0 ms = 10,005 µs, and the zero-length sleep is recorded too.
    EXPECT_EQ(clock.nowUs(), 10'005);
    EXPECT_EQ(clock.sleeps(), (std::vector<int>{10, 0}));
}

// A program on the simulated chip sleeps for as long as it runs: the record keeps
// the latest sleeps in order and stays bounded.
TEST(ModelClock, TheRecordKeepsTheLatestSleepsWithinABound)
{
    ModelClock clock;
    constexpr int Sleeps = 100'000;
    for (int ms = 1; ms <= Sleeps; ++ms)
        clock.sleepMs(ms);
    const auto& kept = clock.sleeps();
    // The kept count may be anywhere from RecordedSleeps to twice that.
    EXPECT_GE(kept.size(), ModelClock::RecordedSleeps);
    EXPECT_LE(kept.size(), 2 * ModelClock::RecordedSleeps);
    EXPECT_EQ(kept.back(), Sleeps);
    // Consecutive values: the newest sleeps are kept in order, with none dropped between them.
    for (std::size_t i = 1; i < kept.size(); ++i)
        ASSERT_EQ(kept[i], kept[i - 1] + 1);
    // 1 + ... + 100000 ms = 100000 × 100001 / 2 = 5,000,050,000 ms, or 5,000,050,000,000 µs. The
    // int64 cast comes first because 100000 × 100001 overflows a 32-bit int.
    EXPECT_EQ(clock.nowUs(), std::int64_t(Sleeps) * (Sleeps + 1) / 2 * 1000);
}
