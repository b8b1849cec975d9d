/*
 * Builds the chip type dialog: a centred, word-wrapped label that starts as "Type MCU : " and a
 * "Selesai" button that hides the dialog.
 */
#include "Unit5.h"

#include <QLabel>
#include <QPushButton>

TForm5* Form5 = nullptr;

TForm5::TForm5(QWidget* parent)
    : StationDialog(QStringLiteral("VeskAtra Loader 5"), QSize(260, 111), StaysOnTop, parent)
{
    setObjectName(QStringLiteral("Form5"));
    typeLabel = label(this, QStringLiteral("Type MCU : "), QRect(0, 8, 257, 28));
    typeLabel->setObjectName(QStringLiteral("typeLabel"));
    typeLabel->setAlignment(Qt::AlignCenter);
    // A long type text breaks onto further lines inside the 257 px label instead of widening the
    // dialog.
    typeLabel->setWordWrap(true);
    typeLabel->setMargin(2);
    SXSkinButton1 = handButton(this, QStringLiteral("Selesai"), QRect(72, 48, 100, 25));
    connect(SXSkinButton1, &QPushButton::clicked, this, &TForm5::SXSkinButton1Click);
    Form5 = this;
}

void TForm5::SXSkinButton1Click() { hide(); }
