/*
 * Builds the driver installation strip as a fixed 263x71 dialog, frameless and always on top, with
 * an olive-bordered frame, a status label, a search animation and a progress bar without text, all
 * placed by hand. Its 50 ms timer forwards each timeout to the attached DriverInstallation's tick,
 * and the installation drives the window back through the InstallationWindow overrides. The global
 * Form8 points at the most recently built instance.
 */
#include "Unit8.h"

#include "search_animation.h"
#include "setup/driver_installation.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

TForm8* Form8 = nullptr;

TForm8::TForm8(QWidget* parent)
    : StationDialog(QString(), QSize(263, 71), StaysOnTop | NoTitleBar, parent)
{
    setObjectName(QStringLiteral("Form8"));

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(0, 0, 263, 71);
    // The selector names Shape1, so the rule styles this frame only and not the widgets placed
    // over it.
    Shape1->setStyleSheet(QStringLiteral("QFrame#Shape1 { background: rgb(221, 247, 242); border: 5px solid olive; }"));

    Label1 = label(this, QStringLiteral("Menginstall Driver Port Paralel"), QRect(56, 16, 180, 16));
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(13);
    Label1->setFont(font);
    Label1->setStyleSheet(QStringLiteral("color: blue; background: transparent;"));

    Animate1 = new SearchAnimation(this);
    Animate1->setObjectName(QStringLiteral("Animate1"));
    Animate1->move(24, 16);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(24, 40, 217, 17);
    // The installation replaces this 0..100 range with its own in begin.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);

    Timer1 = new QTimer(this);
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &TForm8::Timer1Timer);

    Form8 = this;
}

TForm8::~TForm8()
{
    // Clears the global only while it still points here, so destroying an older instance leaves a
    // newer one registered.
    if (Form8 == this)
        Form8 = nullptr;
}

void TForm8::Timer1Timer()
{
    // Ticks that arrive before setInstallation do nothing.
    if (installation_)
        installation_->tick();
}

void TForm8::startAnimation() { Animate1->play(); }

void TForm8::setProgressRange(int minimum, int maximum) { ProgressBar1->setRange(minimum, maximum); }

void TForm8::setProgress(int position) { ProgressBar1->setValue(position); }

void TForm8::setStatus(const QString& text) { Label1->setText(text); }

void TForm8::repaintNow() { repaint(); }

void TForm8::showWindow() { show(); }

void TForm8::hideWindow() { hide(); }

void TForm8::setTimerActive(bool active)
{
    if (active)
        Timer1->start();
    else
        Timer1->stop();
}
