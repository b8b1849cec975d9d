#include "platform/clock.h"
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
    ScopedEnvironment noRoot("VESKATRA_ROOT", nullptr);
    ScopedEnvironment data("XDG_DATA_HOME", (dir / "data").c_str());
    EXPECT_EQ(rootDirectory(), dir / "data" / "veskatra");
    ScopedEnvironment noData("XDG_DATA_HOME", nullptr);
    ScopedEnvironment home("HOME", "/home/someone");
    EXPECT_EQ(rootDirectory(), fs::path("/home/someone/.local/share/veskatra"));
}

TEST_F(TemporaryDirectory, PrivateDirectoriesAreOwnerOnly)
{
    const fs::path fresh = dir / "a" / "b";
    ASSERT_TRUE(makePrivateDirectory(fresh));
    const fs::path loose = dir / "loose";
    fs::create_directory(loose);
    fs::permissions(loose, fs::perms::all);
    ASSERT_TRUE(makePrivateDirectory(loose));
    for (const auto& path : {fresh, loose})
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_all) << path;

    touch(dir / "file");
    std::string error;
    EXPECT_FALSE(makePrivateDirectory(dir / "file" / "sub", &error));
    EXPECT_NE(error.find("file"), std::string::npos);
}

TEST_F(TemporaryDirectory, NamesAreFoundWhateverTheirCase)
{
    touch(dir / "TEMP.lst");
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
    EXPECT_EQ(clock.nowUs(), 10'005);
    EXPECT_EQ(clock.sleeps(), (std::vector<int>{10, 0}));
}
