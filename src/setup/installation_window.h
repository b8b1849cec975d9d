#pragma once
#include <QString>

namespace vesk {

// The driver installation window as the installation drives it.
class InstallationWindow {
public:
    virtual ~InstallationWindow() = default;
    virtual void startAnimation() = 0;
    virtual void setProgressRange(int minimum, int maximum) = 0;
    virtual void setProgress(int position) = 0;
    virtual void setStatus(const QString& text) = 0;
    // Paints the window now, before a wait that blocks the GUI.
    virtual void repaintNow() = 0;
    virtual void showWindow() = 0;
    virtual void hideWindow() = 0;
    // The window's own 50 ms timer, whose ticks call DriverInstallation::tick().
    virtual void setTimerActive(bool active) = 0;
};

} // namespace vesk
