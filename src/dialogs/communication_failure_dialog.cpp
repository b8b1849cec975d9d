/*
 * Lays out the communication failure dialog: a fixed no-answer message in the message role, and an
 * Oke button whose only effect is to hide the window, which stays alive to be shown again. The
 * constructor records the instance in communicationFailureDialog.
 */
#include "communication_failure_dialog.h"

#include "look.h"
#include "station_texts.h"
#include "link/service_texts.h"

#include <QLabel>
#include <QPushButton>

QPointer<CommunicationFailureDialog> communicationFailureDialog;

CommunicationFailureDialog::CommunicationFailureDialog(QWidget* parent)
    : StationDialog(vesk::ShortTitle, QSize(321, 95), StaysOnTop, parent)
{
    setObjectName(QStringLiteral("Form10"));
    messageLabel = label(this, QString::fromUtf8(vesk::NoAnswerText),
                         QRect(4, 7, 305, 21));
    messageLabel->setObjectName(QStringLiteral("SXSkinLabel1"));
    setLookRole(messageLabel, "message");
    okButton = handButton(this, vesk::OkText, QRect(109, 32, 100, 25));
    okButton->setObjectName(QStringLiteral("SXSkinButton1"));
    connect(okButton, &QPushButton::clicked, this, &CommunicationFailureDialog::okButtonClicked);
    communicationFailureDialog = this;
}

void CommunicationFailureDialog::okButtonClicked() { hide(); }
