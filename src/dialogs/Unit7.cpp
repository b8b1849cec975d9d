/*
 * Builds the folder location dialog: a banner and two buttons. Both are connected to the same
 * slot, which only hides the window, so "Oke" and "Batal" have the same effect.
 */
#include "Unit7.h"

#include "banner.h"

#include <QPushButton>

TForm7* Form7 = nullptr;

TForm7::TForm7(QWidget* parent)
    : StationDialog(QString(), QSize(225, 396), NoOption, parent)
{
    setObjectName(QStringLiteral("Form7"));
    SXSkinPaintBox1 = new BannerArea(folderBanner(), this);
    SXSkinPaintBox1->setGeometry(8, 4, 201, 37);
    SXSkinButton1 = handButton(this, QStringLiteral("Oke"), QRect(16, 328, 73, 25));
    SXSkinButton2 = handButton(this, QStringLiteral("Batal"), QRect(128, 328, 73, 25));
    connect(SXSkinButton1, &QPushButton::clicked, this, &TForm7::SXSkinButton1Click);
    // "Batal" deliberately shares the "Oke" slot.
    connect(SXSkinButton2, &QPushButton::clicked, this, &TForm7::SXSkinButton1Click);
    Form7 = this;
}

void TForm7::SXSkinButton1Click() { hide(); }

void TForm7::showEvent(QShowEvent* event)
{
    StationDialog::showEvent(event);
    // Forces an immediate paint once the dialog is shown, instead of waiting for the event loop to
    // get to it.
    repaint();
}
