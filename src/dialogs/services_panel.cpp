/*
 * Builds the services panel. It holds four service buttons in a group and a Done button, and each
 * service click is re-emitted as a request signal for others to carry out. Read and blank check
 * first hide the panel and flush the window system before emitting. Read also sets the progress
 * dialog's caption background to blue and refreshes that dialog when one exists. Done only hides
 * the panel. The constructor registers the panel in servicesPanel.
 */
#include "services_panel.h"

#include "progress_dialog.h"
#include "banner.h"
#include "station_texts.h"
#include "link/service_texts.h"
#include "window_sync.h"

#include <QGroupBox>
#include <QPushButton>

// A QPointer, so it becomes null by itself when the panel is destroyed.
QPointer<ServicesPanel> servicesPanel;

ServicesPanel::ServicesPanel(QWidget* parent)
    : StationDialog(QString(), QSize(197, 300), StaysOnTop, parent)
{
    setObjectName(QStringLiteral("Form4"));
    banner = new BannerArea(servicesBanner(), this);
    banner->setObjectName(QStringLiteral("SXSkinPaintBox1"));
    banner->setGeometry(11, 4, 168, 33);
    serviceGroup = new QGroupBox(QString::fromUtf8(vesk::ServicesTitle), this);
    serviceGroup->setObjectName(QStringLiteral("SXSkinGroupBox1"));
    serviceGroup->setGeometry(11, 42, 168, 183);
    eraseButton = handButton(serviceGroup, QString::fromUtf8(vesk::EraseServiceName), QRect(16, 24, 137, 25));
    eraseButton->setObjectName(QStringLiteral("SXSkinButton1"));
    readButton = handButton(serviceGroup, QString::fromUtf8(vesk::ReadServiceName), QRect(16, 56, 137, 25));
    readButton->setObjectName(QStringLiteral("SXSkinButton2"));
    blankCheckButton = handButton(serviceGroup, QString::fromUtf8(vesk::BlankCheckServiceName), QRect(16, 120, 137, 25));
    blankCheckButton->setObjectName(QStringLiteral("SXSkinButton3"));
    identifyButton = handButton(serviceGroup, QString::fromUtf8(vesk::IdentifyServiceName), QRect(16, 152, 137, 25));
    identifyButton->setObjectName(QStringLiteral("SXSkinButton4"));
    doneButton = handButton(this, vesk::DoneText, QRect(16, 230, 161, 33));
    doneButton->setObjectName(QStringLiteral("SXSkinButton5"));
    connect(eraseButton, &QPushButton::clicked, this, &ServicesPanel::eraseButtonClicked);
    connect(readButton, &QPushButton::clicked, this, &ServicesPanel::readButtonClicked);
    connect(blankCheckButton, &QPushButton::clicked, this, &ServicesPanel::blankCheckButtonClicked);
    connect(identifyButton, &QPushButton::clicked, this, &ServicesPanel::identifyButtonClicked);
    connect(doneButton, &QPushButton::clicked, this, &ServicesPanel::doneButtonClicked);
    servicesPanel = this;
}

// Erase and identify emit at once, with the panel left on screen, unlike read and blank check.
void ServicesPanel::eraseButtonClicked() { emit eraseRequested(); }

// The read and the blank check block the program until they end: the panel
// leaves the screen before they start.
void ServicesPanel::readButtonClicked()
{
    // progressDialog is null when no progress dialog exists or it has been destroyed, so the
    // caption is touched only when the dialog is there.
    if (progressDialog) {
        progressDialog->setCaptionBackground(Qt::blue);
        progressDialog->refresh();
    }
    // The panel is hidden first and the request is emitted afterwards, so the panel is already
    // gone when the read starts.
    leaveScreen();
    emit readRequested();
}

void ServicesPanel::blankCheckButtonClicked()
{
    leaveScreen();
    emit blankCheckRequested();
}

void ServicesPanel::leaveScreen()
{
    hide();
    // The flush runs after hide, so whatever it processes includes the hide.
    flushWindowSystem();
}

void ServicesPanel::identifyButtonClicked() { emit identifyRequested(); }

// Only hides; the panel is kept, and servicesPanel still points at it for the next showing.
void ServicesPanel::doneButtonClicked() { hide(); }
