#pragma once
#include "port_access.h"

#include <QStringList>

#include <filesystem>

namespace vesk {

class Clock;
class InstallationWindow;
class Launcher;
class StartupHost;

// The port driver installation: while the driver is missing it puts the access rule
// in place and loads the port modules with the loader, then tries to open the
// port; it repeats until the port opens.
class DriverInstallation {
public:
    // Status texts of the installation window.
    static inline const QString Installing = QStringLiteral("Menginstall Driver Port Paralel.");
    static inline const QString OpenFailed = QStringLiteral("IO Paralel gagal di install");
    static inline const QString Failed = QStringLiteral("Install Gagal.");
    static inline const QString Done = QStringLiteral("Install Driver Selesai.");

    // Ticks of an attempt at which the steps happen.
    static constexpr int InstallTickNumber = 2;
    static constexpr int StartTickNumber = 40;
    static constexpr int OpenTestTickNumber = 70;
    static constexpr int OutcomeTickNumber = 100;
    static constexpr int FailedWaitMs = 1000;
    static constexpr int DoneWaitMs = 1500;

    // driverMissing: what start-up found.
    DriverInstallation(StartupHost& frame, InstallationWindow& window, Launcher& launcher, Clock& clock,
                       std::filesystem::path driverDirectory, PortOpener openPort, bool driverMissing);

    // The frame's Timer1 tick: starts the installation when the driver is missing,
    // else does nothing.
    void begin();
    // One tick of the installation window's timer.
    void tick();

    // True while the port cannot be opened and claimed; false once it is usable (or simulated).
    bool driverMissing() const { return driverMissing_; }
    // Ticks of the installation window's timer in the current attempt.
    int installTick() const { return installTick_; }

    // The loader's three command lines.
    QStringList installArguments() const;
    static QStringList startArguments() { return {"start", "giveio"}; }
    static QStringList startTypeArguments() { return {"starttype", "giveio", "auto"}; }

private:
    void runLoader(const QStringList& arguments, const QString& workingDirectory);
    void testOpen();
    void decide();

    StartupHost& frame_;
    InstallationWindow& window_;
    Launcher& launcher_;
    Clock& clock_;
    std::filesystem::path driverDirectory_;
    PortOpener openPort_;
    bool driverMissing_;
    int installTick_ = 0;
};

} // namespace vesk
