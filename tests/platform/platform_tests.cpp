#include "platform/clock.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/port_selection.h"
#include "platform/ppdev_port.h"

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

struct ScopedEnvironment {
    ScopedEnvironment(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnvironment() { old_.empty() ? ::unsetenv(name_) : ::setenv(name_, old_.c_str(), 1); }
    const char* name_;
    std::string old_;
};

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

TEST(PortSetting, AutoTakesTheMachinesPortElseTheSimulator)
{
    for (const char* value : {"", "auto"}) {
        const auto selection = parsePortSetting(value);
        ASSERT_TRUE(selection);
        EXPECT_TRUE(selection->automatic);
        const auto found = findParallelPort();
        EXPECT_EQ(selection->kind, found ? PortSelection::Kind::Device : PortSelection::Kind::Simulated);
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
