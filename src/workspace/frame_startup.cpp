// Start-up of the frame window and the port driver installation it starts.
#include "frame_window.h"

#include "dialogs/prompts.h"
#include "programmers/hookup.h"
#include "platform/clock.h"
#include "platform/launcher.h"
#include "setup/driver_installation_window.h"
#include "setup/driver_installation.h"
#include "setup/startup.h"
#include "setup/startup_host.h"

#include <QCoreApplication>
#include <QLabel>
#include <QThread>
#include <QTimer>
#include <QToolBar>

namespace {

// The frame window as start-up and the installation drive it.
class FrameHost final : public vesk::StartupHost {
public:
    FrameHost(FrameWindow& frame, const vesk::StartupSettings& settings) : frame_(frame), settings_(settings) {}

    void setToolBandVisible(bool visible) override { frame_.toolBand->setVisible(visible); }
    void showMessage(const QString& text) override { vesk::Prompts::message(&frame_, text); }
    void showError(const QString& text) override { vesk::Prompts::error(&frame_, text); }
    void requestEnd() override
    {
        // Takes effect once the message loop runs, after every window is made.
        QTimer::singleShot(0, &frame_, [] {
            if (QThread::currentThread()->loopLevel() > 0)
                QCoreApplication::exit(0);
        });
    }
    void adoptProgrammer(std::unique_ptr<vesk::Hookup> programmer) override
    {
        frame_.setProgrammer(std::move(programmer), settings_.choice);
    }
    // The frame names its programmer itself: "SIM", "LPT /dev/parport0".
    void showSimulatedPort(bool) override { frame_.showProgrammerName(); }
    void useArduino(const vesk::ProgrammerChoice& choice) override
    {
        QString problem;
        frame_.useProgrammer(choice, &problem);
    }
    void showProgrammerWindow() override
    {
        // The window is made after the frame: it shows once the message loop runs.
        QTimer::singleShot(0, &frame_, [frame = &frame_] { frame->showProgrammerWindow(); });
    }
    void setDriverTimerActive(bool active) override
    {
        if (active)
            frame_.installationTimer->start();
        else
            frame_.installationTimer->stop();
    }

private:
    FrameWindow& frame_;
    const vesk::StartupSettings& settings_;
};

// Programs started hidden live on after the window that started them.
vesk::Launcher& programLauncher()
{
    static auto* launcher = new vesk::ProcessLauncher(QCoreApplication::instance());
    return *launcher;
}

} // namespace

struct FrameStartup {
    explicit FrameStartup(FrameWindow& frame) : host(frame, settings) {}
    ~FrameStartup()
    {
        if (driverInstallationWindow && installation)
            driverInstallationWindow->setInstallation(nullptr);
    }

    FrameHost host;
    vesk::StartupSettings settings;
    // The installation's waits block the window, as the user is meant to see.
    vesk::SteadyClock clock;
    // What start-up found, until the installation takes it over.
    bool driverMissing = false;
    std::unique_ptr<vesk::DriverInstallation> installation;
};

void FrameWindow::StartupDeleter::operator()(FrameStartup* startup) const { delete startup; }

void FrameWindow::startUp()
{
    startup_.reset(new FrameStartup(*this));
    vesk::ProgrammerOptions options;
    // The user watches the simulated chip's pauses pass.
    options.realSleeps = true;
    startup_->settings = vesk::startupSettingsFromEnvironment(QCoreApplication::applicationFilePath(), options);
    startup_->driverMissing = vesk::runStartup(startup_->host, programLauncher(), startup_->settings);
}

void FrameWindow::installationTick()
{
    if (!driverInstallationWindow)
        return;
    if (!startup_->installation) {
        startup_->installation = std::make_unique<vesk::DriverInstallation>(
            startup_->host, *driverInstallationWindow, programLauncher(), startup_->clock, startup_->settings.driverDirectory,
            startup_->settings.openPort, startup_->driverMissing);
        driverInstallationWindow->setInstallation(startup_->installation.get());
    }
    startup_->installation->begin();
}
