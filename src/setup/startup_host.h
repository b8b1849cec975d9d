#pragma once
#include <QString>

#include <memory>

namespace vesk {

class Hookup;
struct ProgrammerChoice;

// What start-up and the port driver installation need from the frame window.
class StartupHost {
public:
    virtual ~StartupHost() = default;
    // Shows or hides the command tool band (CoolBar1).
    virtual void setToolBandVisible(bool visible) = 0;
    // A message box with the station's text, waiting for the user.
    virtual void showMessage(const QString& text) = 0;
    // An error box: what failed and why.
    virtual void showError(const QString& text) = 0;
    // Ends the program once its message loop runs.
    virtual void requestEnd() = 0;
    // The opened, released port; the frame's from now on.
    virtual void adoptProgrammer(std::unique_ptr<Hookup> programmer) = 0;
    // "SIM" in the status bar's panel 1 while the port is simulated.
    virtual void showSimulatedPort(bool simulated) = 0;
    // The chosen Arduino as ISP; the frame's programmer from now on.
    virtual void useArduino(const ProgrammerChoice& choice) = 0;
    // The programmer window, to choose another programmer.
    virtual void showProgrammerWindow() = 0;
    // The frame's Timer1, which starts the driver installation.
    virtual void setDriverTimerActive(bool active) = 0;
};

} // namespace vesk
