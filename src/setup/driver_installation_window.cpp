/*
 * Builds the 263x71 installation strip, frameless and always on top, with descriptive member
 * names. Its widgets keep the object names Form8, Shape1, Label1, Animate1, ProgressBar1 and
 * Timer1. The 50 ms step timer forwards each timeout to the attached DriverInstallation's tick,
 * which drives the window back through the InstallationWindow overrides.
 */
#include "driver_installation_window.h"

#include "search_animation.h"
#include "setup/driver_installation.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

// Being a QPointer, it also turns null when the widget is destroyed by any route, on top of the
// clear in the destructor.
QPointer<DriverInstallationWindow> driverInstallationWindow;

DriverInstallationWindow::DriverInstallationWindow(QWidget* parent)
    : StationDialog(QString(), QSize(263, 71), StaysOnTop | NoTitleBar, parent)
{
    setObjectName(QStringLiteral("Form8"));

    outline = new QFrame(this);
    outline->setObjectName(QStringLiteral("Shape1"));
    outline->setGeometry(0, 0, 263, 71);
    // The selector names Shape1, so only this frame takes the background and border.
    outline->setStyleSheet(QStringLiteral("QFrame#Shape1 { background: rgb(221, 247, 242); border: 5px solid olive; }"));

    statusLabel = label(this, QStringLiteral("Menginstall Driver Port Paralel"), QRect(56, 16, 180, 16));
    statusLabel->setObjectName(QStringLiteral("Label1"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(13);
    statusLabel->setFont(font);
    statusLabel->setStyleSheet(QStringLiteral("color: blue; background: transparent;"));

    animation = new SearchAnimation(this);
    animation->setObjectName(QStringLiteral("Animate1"));
    animation->move(24, 16);

    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar->setGeometry(24, 40, 217, 17);
    // The installation replaces this range with its own in begin.
    progressBar->setRange(0, 100);
    progressBar->setTextVisible(false);

    stepTimer = new QTimer(this);
    stepTimer->setObjectName(QStringLiteral("Timer1"));
    stepTimer->setInterval(50);
    connect(stepTimer, &QTimer::timeout, this, &DriverInstallationWindow::step);

    driverInstallationWindow = this;
}

DriverInstallationWindow::~DriverInstallationWindow()
{
    // Clears the global only while it still points here, so an older instance going away does not
    // unregister a newer one.
    if (driverInstallationWindow == this)
        driverInstallationWindow = nullptr;
}

void DriverInstallationWindow::step()
{
    // Timeouts that arrive before setInstallation are ignored.
    if (installation_)
        installation_->tick();
}

void DriverInstallationWindow::startAnimation() { animation->play(); }

void DriverInstallationWindow::setProgressRange(int minimum, int maximum) { progressBar->setRange(minimum, maximum); }

void DriverInstallationWindow::setProgress(int position) { progressBar->setValue(position); }

void DriverInstallationWindow::setStatus(const QString& text) { statusLabel->setText(text); }

void DriverInstallationWindow::repaintNow() { repaint(); }

void DriverInstallationWindow::showWindow() { show(); }

void DriverInstallationWindow::hideWindow() { hide(); }

void DriverInstallationWindow::setTimerActive(bool active)
{
    // QTimer::start restarts the 50 ms interval if the timer is already running.
    if (active)
        stepTimer->start();
    else
        stepTimer->stop();
}
