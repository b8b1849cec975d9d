/*
 * Lays out the chip type dialog: a centred, word-wrapped label that starts out holding the chip
 * type prefix, and a Selesai button that only hides the window. The constructor then records the
 * instance in the global chipTypeDialog pointer.
 */
#include "chip_type_dialog.h"

#include "look.h"
#include "station_texts.h"
#include "link/service_texts.h"

#include <QLabel>
#include <QPushButton>

QPointer<ChipTypeDialog> chipTypeDialog;

ChipTypeDialog::ChipTypeDialog(QWidget* parent)
    : StationDialog(vesk::StationTitle, QSize(260, 111), StaysOnTop, parent)
{
    setObjectName(QStringLiteral("Form5"));
    typeLabel = label(this, QString::fromUtf8(vesk::ChipTypePrefix), QRect(0, 8, 257, 28));
    typeLabel->setObjectName(QStringLiteral("typeLabel"));
    setLookRole(typeLabel, "chipType");
    typeLabel->setAlignment(Qt::AlignCenter);
    // Wrapping lets a long type continue onto another line.
    typeLabel->setWordWrap(true);
    typeLabel->setMargin(2);
    doneButton = handButton(this, vesk::DoneText, QRect(72, 48, 100, 25));
    doneButton->setObjectName(QStringLiteral("SXSkinButton1"));
    connect(doneButton, &QPushButton::clicked, this, &ChipTypeDialog::doneButtonClicked);
    chipTypeDialog = this;
}

void ChipTypeDialog::doneButtonClicked() { hide(); }
