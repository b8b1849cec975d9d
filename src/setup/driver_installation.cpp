/*
 * Runs the port driver installation as a sequence driven by ticks. begin shows the window and
 * starts its timer, and each tick advances a counter that fires the loader install, the loader
 * start, an open test and a final decision at fixed tick numbers. The open test hands a working
 * programmer to the startup host. The decision either pauses and restarts the count after a
 * failure, or finishes by running the start-type command and hiding the window.
 */
#include "driver_installation.h"

#include "driver_directory.h"
#include "installation_window.h"
#include "platform/clock.h"
#include "platform/launcher.h"
#include "startup_host.h"

namespace vesk {

namespace {
QString pathText(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }
} // namespace

DriverInstallation::DriverInstallation(StartupHost& frame, InstallationWindow& window, Launcher& launcher,
                                       Clock& clock, std::filesystem::path driverDirectory, PortOpener openPort,
                                       bool driverMissing)
    : frame_(frame)
    , window_(window)
    , launcher_(launcher)
    , clock_(clock)
    , driverDirectory_(std::move(driverDirectory))
    , openPort_(std::move(openPort))
    , driverMissing_(driverMissing)
{
}

QStringList DriverInstallation::installArguments() const
{
    return {"install", "giveio", pathText(driverDirectory_ / AccessRuleFile)};
}

void DriverInstallation::begin()
{
    if (!driverMissing_)
        return;
    window_.startAnimation();
    // The bar starts above its empty state: ticks 0 and 1 show it at its minimum.
    window_.setProgressRange(1, OutcomeTickNumber);
    window_.showWindow();
    installTick_ = 0;
    // Turns the frame's driver timer off while this window's timer takes over the ticking.
    frame_.setDriverTimerActive(false);
    window_.setTimerActive(true);
}

void DriverInstallation::tick()
{
    // The bar shows the tick before it is incremented, so tick 100 fills it at the top of the
    // 1..100 range.
    window_.setProgress(installTick_);
    if (installTick_ == InstallTickNumber) {
        window_.setStatus(Installing);
        // The install command runs inside the driver directory, while the start commands get no
        // working directory.
        runLoader(installArguments(), pathText(driverDirectory_));
    }
    if (installTick_ == StartTickNumber)
        runLoader(startArguments(), QString());
    if (installTick_ == OpenTestTickNumber)
        testOpen();
    // Each step is an independent if on a distinct tick number, so at most one step fires per
    // tick.
    if (installTick_ == OutcomeTickNumber)
        decide();
    ++installTick_;
}

void DriverInstallation::runLoader(const QStringList& arguments, const QString& workingDirectory)
{
    // Its result is never read: the open test alone says whether it worked.
    launcher_.start(pathText(driverDirectory_ / LoaderFile), arguments, workingDirectory);
}

void DriverInstallation::testOpen()
{
    std::string error;
    auto programmer = openPort_(&error);
    if (!programmer) {
        window_.setStatus(OpenFailed);
        // Stays true, so decide reports a failure and the attempt repeats.
        driverMissing_ = true;
        return;
    }
    driverMissing_ = false;
    // Read before the move, because programmer is empty once it has been adopted.
    const bool simulated = programmer->simulated();
    frame_.adoptProgrammer(std::move(programmer));
    frame_.showSimulatedPort(simulated);
}

void DriverInstallation::decide()
{
    if (driverMissing_) {
        window_.setStatus(Failed);
        window_.repaintNow();
        // Blocks the UI thread for the wait; the repaint just before it puts the status on screen
        // first.
        clock_.sleepMs(FailedWaitMs);
        installTick_ = 0; // the attempt repeats from tick 1
        return;
    }
    window_.setStatus(Done);
    window_.repaintNow();
    clock_.sleepMs(DoneWaitMs);
    frame_.setToolBandVisible(true);
    // Stopping the timer here ends the ticks, so no further attempt runs after success.
    window_.setTimerActive(false);
    runLoader(startTypeArguments(), QString());
    window_.hideWindow();
}

} // namespace vesk
