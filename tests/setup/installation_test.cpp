// The port driver installation with the real installation window, a recording
// launcher, the model clock and a port that fails or opens on demand.
#include "recording_host.h"
#include "support_dir.h"
#include "../support/scoped_environment.h"

#include "platform/clock.h"
#include "platform/launcher.h"
#include "setup/driver_installation_window.h"
#include "setup/driver_installation.h"
#include "setup/search_animation.h"
#include "setup/startup.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using vesk::DriverInstallation;

// What happened at one tick: the tick number, and what the loader was given or
// what the status line came to read.
struct Step {
    // Counts attempts from 1; runTicks raises it whenever the tick number falls back.
    int attempt;
    int tick;
    // Either the new status text, or the loader's arguments joined by blanks followed by "@" and
    // its working directory.
    QString what;
    bool operator==(const Step&) const = default;
};

// Lets gtest print Step values when the expected and recorded lists differ.
std::ostream& operator<<(std::ostream& out, const Step& step)
{
    return out << "{" << step.attempt << ", " << step.tick << ", " << step.what.toStdString() << "}";
}

class Installation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        // The driver files are looked for here, and every loader call must run driverDir/loaddrv.
        driverDir = temp.path() + "/root/Vesk_io";
        // A plain file stands for the device: it opens, but PPCLAIM refuses it.
        vesk::PortSelection device;
        device.kind = vesk::PortSelection::Kind::Device;
        device.device = (temp.path() + "/parport0").toStdString();
        writeFile(temp.path() + "/parport0", "");
        failingPort = vesk::portOpener(device, {});
        // The port that opens is a simulated one, with its chip kept in the temporary directory.
        vesk::ProgrammerOptions simulated;
        simulated.chipFile = (temp.path() + "/chip.bin").toStdString();
        openingPort = vesk::portOpener(vesk::PortSelection(), simulated);
    }

    // The installation with a port that opens from the given attempt on (0: never).
    std::unique_ptr<DriverInstallation> installation(int opensAtAttempt, bool driverMissing = true)
    {
        // Each open test raises openTests. With opensAtAttempt 2, the first test gets the failing
        // port and the second the opening one. With 0 the condition is false every time.
        auto opener = [this, opensAtAttempt](std::string* error) {
            ++openTests;
            return opensAtAttempt && openTests >= opensAtAttempt ? openingPort(error) : failingPort(error);
        };
        auto result = std::make_unique<DriverInstallation>(host, form, launcher, clock, driverDir.toStdString(),
                                                           opener, driverMissing);
        // The window's step() advances the installation given here.
        form.setInstallation(result.get());
        return result;
    }

    // Runs the installation window's timer until it stops or maxTicks passed,
    // noting at which tick each loader run and status change happened.
    void runTicks(const DriverInstallation& installation, int maxTicks)
    {
        int attempt = 1;
        for (int i = 0; i < maxTicks && form.stepTimer->isActive(); ++i) {
            // The tick before stepping is the one the recorded events are filed under.
            const int tick = installation.installTick();
            const auto calls = launcher.calls.size();
            const QString status = form.statusLabel->text();
            form.step();
            // The bar is read after the step but stored under the tick it started from.
            progress[tick] = form.progressBar->value();
            // Within a tick the status line changes before the loader runs.
            if (form.statusLabel->text() != status)
                steps.push_back({attempt, tick, form.statusLabel->text()});
            for (auto call = calls; call < launcher.calls.size(); ++call) {
                const auto& made = launcher.calls[call];
                steps.push_back({attempt, tick, made.arguments.join(' ') + " @" + made.workingDirectory});
                EXPECT_EQ(made.program, driverDir + "/loaddrv");
            }
            // A tick lower than before the step means the attempt ended and a new one began, for
            // example 100 falling back to 1.
            if (installation.installTick() < tick)
                ++attempt;
        }
    }

    vesk::test::ScopedEnvironment environment;
    QTemporaryDir temp;
    QString driverDir;
    vesk::PortOpener failingPort;
    vesk::PortOpener openingPort;
    int openTests = 0;
    RecordingHost host;
    DriverInstallationWindow form;
    vesk::RecordingLauncher launcher;
    vesk::ModelClock clock;
    std::vector<Step> steps;
    std::map<int, int> progress;
};

TEST_F(Installation, TheWindowIsTheSmallFramelessStripOnTop)
{
    // Constructing the window sets the global driverInstallationWindow to it.
    EXPECT_EQ(driverInstallationWindow, &form);
    EXPECT_EQ(form.size(), QSize(263, 71));
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form.outline->geometry(), QRect(0, 0, 263, 71));
    EXPECT_EQ(form.statusLabel->geometry(), QRect(56, 16, 180, 16));
    EXPECT_EQ(form.statusLabel->text(), "Menginstall Driver Port Paralel");
    EXPECT_EQ(form.animation->geometry(), QRect(24, 16, 16, 16));
    EXPECT_EQ(form.progressBar->geometry(), QRect(24, 40, 217, 17));
    EXPECT_EQ(form.stepTimer->interval(), 50);
    EXPECT_FALSE(form.stepTimer->isActive());
    EXPECT_FALSE(form.isVisible());
}

TEST_F(Installation, AFailedAttemptRepeatsFromTickOneUntilThePortOpens)
{
    auto steps_ = installation(2);
    // begin shows the window, starts its animation and timer, and tells the frame to stop its own
    // driver timer (frametimer:0).
    steps_->begin();

    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.animation->playing());
    EXPECT_TRUE(form.stepTimer->isActive());
    EXPECT_EQ(host.events, QStringList{"frametimer:0"});
    EXPECT_EQ(form.progressBar->minimum(), 1);
    EXPECT_EQ(form.progressBar->maximum(), 100);

    // 1000 ticks is ample, because the loop ends when the timer stops after the second attempt.
    runTicks(*steps_, 1000);

    const QString install = "install giveio " + driverDir + "/giveio.rules @" + driverDir;
    // The first attempt loads the driver at tick 2, starts it at 40, reports the failed port at 70
    // and gives up at 100. The second repeats ticks 2 and 40, but at 100 it succeeds and sets the
    // driver to start automatically.
    const std::vector<Step> expected = {
        {1, 2, "Menginstall Driver Port Paralel."},
        {1, 2, install},
        {1, 40, "start giveio @"},
        {1, 70, "IO Paralel gagal di install"},
        {1, 100, "Install Gagal."},
        {2, 2, "Menginstall Driver Port Paralel."},
        {2, 2, install},
        {2, 40, "start giveio @"},
        {2, 100, "Install Driver Selesai."},
        {2, 100, "starttype giveio auto @"},
    };
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(openTests, 2);
    // One sleep per open test: 1000 goes with the failing one and 1500 with the one that opened.
    EXPECT_EQ(clock.sleeps(), (std::vector<int>{1000, 1500}));

    // The bar follows the ticks: at its minimum for ticks 0 and 1, full at 100.
    EXPECT_EQ(progress[1], 1);
    EXPECT_EQ(progress[50], 50);
    EXPECT_EQ(progress[100], 100);

    EXPECT_FALSE(steps_->driverMissing());
    // On success the frame adopts the programmer, shows the simulated port and gets its tool band
    // back.
    EXPECT_EQ(host.events, (QStringList{"frametimer:0", "adopt", "sim:1", "toolband:1"}));
    ASSERT_TRUE(host.programmer);
    // 0x08 is what the data register holds once the lines are released.
    EXPECT_EQ(host.programmer->port()->read(vesk::DataPort), 0x08) << "released at the open test";
    EXPECT_FALSE(form.stepTimer->isActive());
    EXPECT_FALSE(form.isVisible());
}

TEST_F(Installation, AnAttemptThatNeverSucceedsKeepsTrying)
{
    auto steps_ = installation(0);
    steps_->begin();
    // 101 ticks for the first attempt (0 to 100) and 100 for each later one (1 to 100) make five
    // attempts, hence five open tests.
    runTicks(*steps_, 101 + 100 * 4);

    EXPECT_EQ(openTests, 5);
    EXPECT_EQ(clock.sleeps(), std::vector<int>(5, 1000));
    // After five failures the installation is still retrying, with the window up.
    EXPECT_TRUE(form.stepTimer->isActive());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.statusLabel->text(), "Install Gagal.");
    EXPECT_TRUE(steps_->driverMissing());
    EXPECT_FALSE(host.events.contains("toolband:1"));
    EXPECT_EQ(std::count_if(launcher.calls.begin(), launcher.calls.end(),
                            [](const auto& call) { return call.arguments.front() == "starttype"; }),
              0);
}

TEST_F(Installation, NeverShownWhenThePortOpensAtStart)
{
    const QString support = temp.path() + "/bin";
    writeSupportFiles(support);
    environment.set("VESKATRA_ROOT", (temp.path() + "/root").toUtf8());
    environment.set("XDG_DATA_HOME", (temp.path() + "/data").toUtf8());
    environment.set("XDG_CONFIG_HOME", (temp.path() + "/config").toUtf8());
    // Start-up reads the same environment the frame would, with the program path inside the
    // support directory.
    auto settings = vesk::startupSettingsFromEnvironment(support + "/veskatra", {});
    settings.port.kind = vesk::PortSelection::Kind::Device;
    // The device kind with an opener that succeeds makes start-up find the driver present.
    settings.openPort = openingPort;
    const bool driverMissing = vesk::runStartup(host, launcher, settings);
    // Start-up's own launcher calls are dropped so the check below sees only the installation's.
    launcher.calls.clear();
    ASSERT_FALSE(driverMissing);

    auto steps_ = installation(1, driverMissing);
    // With driverMissing false, begin does nothing however often it is called.
    for (int second = 0; second < 5; ++second)
        steps_->begin();

    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.stepTimer->isActive());
    EXPECT_TRUE(launcher.calls.isEmpty());
    EXPECT_FALSE(host.events.contains("frametimer:0"));
    EXPECT_FALSE(host.events.contains("toolband:0"));
}

} // namespace
