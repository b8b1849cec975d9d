// The frame window's start-up as the program runs it: the real frame, the
// installation window, the support files the build places beside the binary.
#include "dialogs/programmer_window.h"
#include "dialogs/prompts.h"
#include "link/arduino_programmer.h"
#include "programmers/hookup.h"
#include "setup/startup.h"
#include "platform/port_selection.h"
#include "setup/driver_installation_window.h"
#include "workspace/frame_window.h"
#include "workspace/station_windows.h"
#include "../support/scoped_environment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

namespace {

// Each test starts the real station windows against a temporary root, data and configuration home,
// with prompts scripted so their texts can be read back from Prompts::shown().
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
        // Cleared so each test sees only the prompts of its own start.
        vesk::Prompts::clearShown();
    }

    // port null: VESKATRA_PORT stays as it is.
    void start(const char* port)
    {
        if (port)
            environment.set("VESKATRA_PORT", port);
        // createStationWindows makes the frame; the tests then reach the installation and
        // programmer windows through the globals driverInstallationWindow and programmerWindow.
        frame = createStationWindows();
        // The toolbar timer is stopped at once; the installation ticks below are driven by hand.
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
    // Three ticks by hand: on the simulated chip none of them opens the installation window or
    // starts its step timer, though the frame's installation timer keeps running.
    for (int second = 0; second < 3; ++second)
        frame->installationTick();
    EXPECT_FALSE(driverInstallationWindow->isVisible());
    EXPECT_FALSE(driverInstallationWindow->stepTimer->isActive());
    EXPECT_TRUE(frame->installationTimer->isActive());
}

TEST_F(FrameStartup, AParallelPortThatDoesNotExistGetsAMessageAndTheProgrammerWindow)
{
    const std::string device = "/dev/parport9";
    // The test needs a device path that is absent, so it is skipped on a machine that has this
    // one.
    if (std::filesystem::exists(device))
        GTEST_SKIP() << device << " exists";
    start(device.c_str());
    // Posted events are delivered before the checks, so whatever start-up queued for later has
    // happened.
    QCoreApplication::sendPostedEvents();

    EXPECT_EQ(vesk::Prompts::shown(), QStringList{vesk::missingParallelPortMessage(device)});
    ASSERT_NE(programmerWindow, nullptr);
    EXPECT_TRUE(programmerWindow->isVisible());
    EXPECT_FALSE(frame->toolBand->isHidden());
    EXPECT_EQ(frame->programmer(), nullptr);
    // An empty status panel means no programmer is in use until one is chosen.
    EXPECT_TRUE(frame->statusPanels[1]->text().isEmpty());
    // No installation, no administrator password, however long it runs.
    for (int second = 0; second < 10; ++second)
        frame->installationTick();
    EXPECT_FALSE(driverInstallationWindow->isVisible());
    EXPECT_FALSE(driverInstallationWindow->stepTimer->isActive());

    // Choosing the simulated chip there puts the station to work.
    programmerWindow->simulatedOption->click();
    // Saving the choice takes effect on the running frame without a restart.
    programmerWindow->saveButton->click();
    EXPECT_EQ(frame->statusPanels[1]->text(), "SIM");
    EXPECT_NE(frame->programmer(), nullptr);
}

TEST_F(FrameStartup, TheChosenProgrammerIsKeptForTheNextStart)
{
    const QString board = dir.path() + "/ttyACM0";
    // An empty file gives the serial path something that exists, so the saved Arduino choice is
    // not treated as a missing device.
    QFile(board).open(QIODevice::WriteOnly);
    start("sim");
    frame->programmerAction->trigger();
    programmerWindow->arduinoOption->click();
    programmerWindow->serialPortEdit->setText(board);
    programmerWindow->baudBox->setValue(57600);
    programmerWindow->saveButton->click();
    EXPECT_EQ(frame->statusPanels[1]->text(), "Arduino " + board);
    // Only the saved choice carries over to the second start.
    frame.reset();

    // With VESKATRA_PORT unset the saved choice decides; a "sim" setting would override it.
    environment.set("VESKATRA_PORT", nullptr);
    start(nullptr);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(vesk::Prompts::shown().isEmpty()) << vesk::Prompts::shown().join('\n').toStdString();
    EXPECT_EQ(frame->statusPanels[1]->text(), "Arduino " + board);
    ASSERT_NE(frame->programmer(), nullptr);
    // The hookup's programmer must be the Arduino one, with the path and baud chosen above.
    const auto* arduino = dynamic_cast<const vesk::ArduinoProgrammer*>(&frame->programmer()->programmer());
    ASSERT_NE(arduino, nullptr);
    EXPECT_EQ(arduino->client().settings().port, board.toStdString());
    EXPECT_EQ(arduino->client().settings().baud, 57600);
    EXPECT_FALSE(programmerWindow->isVisible());
}

} // namespace
