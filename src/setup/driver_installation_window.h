#pragma once
#include "dialogs/station_dialog.h"
#include "setup/installation_window.h"

#include <QPointer>

class QFrame;
class QLabel;
class QProgressBar;
class QTimer;
class SearchAnimation;
namespace vesk {
class DriverInstallation;
}

// The port driver installation window: a small frameless strip on top of the
// main window with an animation, a status line and a progress bar, stepped by
// its own 50 ms timer.
class DriverInstallationWindow : public StationDialog, public vesk::InstallationWindow {
    Q_OBJECT
public:
    explicit DriverInstallationWindow(QWidget* parent = nullptr);
    ~DriverInstallationWindow() override;

    // The installation whose steps stepTimer runs.
    void setInstallation(vesk::DriverInstallation* installation) { installation_ = installation; }

    QFrame* outline;             // Shape1
    QLabel* statusLabel;         // Label1
    SearchAnimation* animation;  // Animate1
    QProgressBar* progressBar;   // ProgressBar1
    QTimer* stepTimer;           // Timer1

    // --- as the installation drives it ---
    void startAnimation() override;
    void setProgressRange(int minimum, int maximum) override;
    void setProgress(int position) override;
    void setStatus(const QString& text) override;
    void repaintNow() override;
    void showWindow() override;
    void hideWindow() override;
    void setTimerActive(bool active) override;

public slots:
    void step();

private:
    vesk::DriverInstallation* installation_ = nullptr;
};

// Cleared when the window goes.
extern QPointer<DriverInstallationWindow> driverInstallationWindow;
