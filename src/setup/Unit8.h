#pragma once
#include "dialogs/station_dialog.h"
#include "setup/installation_window.h"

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
class TForm8 : public StationDialog, public vesk::InstallationWindow {
    Q_OBJECT
public:
    explicit TForm8(QWidget* parent = nullptr);
    ~TForm8() override;

    // The installation whose steps Timer1 runs.
    void setInstallation(vesk::DriverInstallation* installation) { installation_ = installation; }

    QFrame* Shape1;
    QLabel* Label1;
    SearchAnimation* Animate1;
    QProgressBar* ProgressBar1;
    QTimer* Timer1;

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
    void Timer1Timer();

private:
    vesk::DriverInstallation* installation_ = nullptr;
};

extern TForm8* Form8;
