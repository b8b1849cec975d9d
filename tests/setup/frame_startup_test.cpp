// The frame window's start-up as the program runs it: the real frame, the
// installation window, the support files the build places beside the binary.
#include "dialogs/prompts.h"
#include "platform/port_selection.h"
#include "setup/driver_installation_window.h"
#include "workspace/frame_window.h"
#include "workspace/station_windows.h"
#include "../support/scoped_environment.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

namespace {

class FrameStartup : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        environment.set("VESKATRA_ROOT", (dir.path() + "/root").toUtf8());
        environment.set("XDG_DATA_HOME", (dir.path() + "/data").toUtf8());
        environment.set("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
        // Nothing here may reach the real privileged steps.
        environment.set("VESKATRA_PKEXEC", "/bin/false");
        vesk::Prompts::setScripted(true);
        vesk::Prompts::clearShown();
    }

    void start(const char* port)
    {
        environment.set("VESKATRA_PORT", port);
        frame = createStationWindows();
        frame->toolbarTimer->stop();
    }

    vesk::test::ScopedEnvironment environment;
    QTemporaryDir dir;
    std::unique_ptr<FrameWindow> frame;
};

TEST_F(FrameStartup, OnTheSimulatedChipTheToolBandStaysAndNoInstallationWindowAppears)
{
    start("sim");

    EXPECT_TRUE(vesk::Prompts::shown().isEmpty()) << vesk::Prompts::shown().join('\n').toStdString();
    EXPECT_EQ(frame->statusPanels[1]->text(), "SIM");
    EXPECT_FALSE(frame->toolBand->isHidden());
    ASSERT_NE(frame->programmer(), nullptr);
    for (int second = 0; second < 3; ++second)
        frame->installationTick();
    EXPECT_FALSE(driverInstallationWindow->isVisible());
    EXPECT_FALSE(driverInstallationWindow->stepTimer->isActive());
    EXPECT_TRUE(frame->installationTimer->isActive());
}

TEST_F(FrameStartup, APortThatCannotBeOpenedStartsTheInstallationASecondLater)
{
    const std::string device = "/dev/parport9";
    if (std::filesystem::exists(device))
        GTEST_SKIP() << device << " exists";
    start(device.c_str());

    EXPECT_TRUE(frame->toolBand->isHidden());
    EXPECT_EQ(frame->programmer(), nullptr);
    EXPECT_TRUE(frame->statusPanels[1]->text().isEmpty());
    EXPECT_FALSE(driverInstallationWindow->isVisible());

    // Start-up found the driver missing: the installation starts at the next tick.
    frame->installationTick();
    EXPECT_TRUE(driverInstallationWindow->isVisible());
    EXPECT_TRUE(driverInstallationWindow->stepTimer->isActive());
    EXPECT_FALSE(frame->installationTimer->isActive());
    driverInstallationWindow->stepTimer->stop();
    driverInstallationWindow->hide();
}

} // namespace
