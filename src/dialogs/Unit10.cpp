/*
 * Builds the fixed communication failure dialog: one message label and an "Oke" button whose slot
 * only hides the window, so the same instance can be shown again later.
 */
#include "Unit10.h"

#include <QLabel>
#include <QPushButton>

TForm10* Form10 = nullptr;

TForm10::TForm10(QWidget* parent)
    : StationDialog(QStringLiteral("VeskAtra"), QSize(321, 95), StaysOnTop, parent)
{
    setObjectName(QStringLiteral("Form10"));
    SXSkinLabel1 = label(this, QStringLiteral("Komunikasi Gagal. Micro Controller tidak Mersepon."),
                         QRect(4, 7, 305, 21));
    SXSkinLabel1->setObjectName(QStringLiteral("SXSkinLabel1"));
    SXSkinButton1 = handButton(this, QStringLiteral("Oke"), QRect(109, 32, 100, 25));
    connect(SXSkinButton1, &QPushButton::clicked, this, &TForm10::SXSkinButton1Click);
    // Publishes the instance through the global pointer, which is set only once construction is
    // complete.
    Form10 = this;
}

void TForm10::SXSkinButton1Click() { hide(); }
