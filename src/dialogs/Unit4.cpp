/*
 * Builds the services panel: four service buttons inside the "Layanan MCU" box, plus "Selesai".
 * Each service button only emits a request signal for the frame window to act on. Erase and
 * identify leave the panel open. Read and blank check first hide it and flush the window system,
 * and read also turns the progress dialog's caption background blue. "Selesai" just hides the
 * panel.
 */
#include "Unit4.h"

#include "Unit2.h"
#include "banner.h"
#include "window_sync.h"

#include <QGroupBox>
#include <QPushButton>

TForm4* Form4 = nullptr;

TForm4::TForm4(QWidget* parent)
    : StationDialog(QString(), QSize(197, 300), StaysOnTop, parent)
{
    setObjectName(QStringLiteral("Form4"));
    SXSkinPaintBox1 = new BannerArea(servicesBanner(), this);
    SXSkinPaintBox1->setGeometry(11, 4, 168, 33);
    SXSkinGroupBox1 = new QGroupBox(QStringLiteral("Layanan MCU"), this);
    SXSkinGroupBox1->setGeometry(11, 42, 168, 183);
    SXSkinButton1 = handButton(SXSkinGroupBox1, QStringLiteral("Hapus ROM"), QRect(16, 24, 137, 25));
    SXSkinButton2 = handButton(SXSkinGroupBox1, QStringLiteral("Baca ROM"), QRect(16, 56, 137, 25));
    SXSkinButton3 = handButton(SXSkinGroupBox1, QStringLiteral("Cek Blank Data"), QRect(16, 120, 137, 25));
    SXSkinButton4 = handButton(SXSkinGroupBox1, QStringLiteral("Cek Type MCU"), QRect(16, 152, 137, 25));
    SXSkinButton5 = handButton(this, QStringLiteral("Selesai"), QRect(16, 230, 161, 33));
    connect(SXSkinButton1, &QPushButton::clicked, this, &TForm4::SXSkinButton1Click);
    connect(SXSkinButton2, &QPushButton::clicked, this, &TForm4::SXSkinButton2Click);
    connect(SXSkinButton3, &QPushButton::clicked, this, &TForm4::SXSkinButton3Click);
    connect(SXSkinButton4, &QPushButton::clicked, this, &TForm4::SXSkinButton4Click);
    connect(SXSkinButton5, &QPushButton::clicked, this, &TForm4::SXSkinButton5Click);
    Form4 = this;
}

void TForm4::SXSkinButton1Click() { emit eraseRequested(); }

// The read and the blank check block the program until they end: the panel
// leaves the screen before they start.
void TForm4::SXSkinButton2Click()
{
    // Form2 stays null until the progress dialog is built, so the read still works without it.
    if (Form2) {
        Form2->setCaptionBackground(Qt::blue);
        Form2->refresh();
    }
    // The panel must be off screen before the signal is emitted, because the blocking service runs
    // inside that emit.
    leaveScreen();
    emit readRequested();
}

void TForm4::SXSkinButton3Click()
{
    leaveScreen();
    emit blankCheckRequested();
}

// Hiding alone only queues the change; flushing afterwards lets it take effect before the caller
// blocks.
void TForm4::leaveScreen()
{
    hide();
    flushWindowSystem();
}

// Identification keeps the panel open; its result appears in the chip type dialog.
void TForm4::SXSkinButton4Click() { emit identifyRequested(); }

void TForm4::SXSkinButton5Click() { hide(); }
