/*
 * Builds the lock-bit dialog: a drawn padlock window icon, a banner, and three checkboxes for lock
 * bits 1 to 3 placed 24 px apart. "Selesai" emits lockRequested and then hides, so the receiver
 * reads the checkboxes before the dialog is closed.
 */
#include "Unit6.h"

#include "art.h"
#include "banner.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

TForm6* Form6 = nullptr;

namespace {

// Every lock box has the same x and size; only its top differs. The pointing-hand cursor matches
// the dialog's buttons.
QCheckBox* lockBox(QWidget* parent, const QString& caption, int top)
{
    auto* box = new QCheckBox(caption, parent);
    box->setGeometry(9, top, 96, 17);
    box->setCursor(Qt::PointingHandCursor);
    return box;
}

} // namespace

TForm6::TForm6(QWidget* parent)
    : StationDialog(QString(), QSize(222, 209), StaysOnTop, parent)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowIcon(lockBitIcon());
    SXSkinPaintBox1 = new BannerArea(lockBitsBanner(), this);
    SXSkinPaintBox1->setGeometry(4, 4, 206, 33);
    SXSkinGroupBox1 = new QGroupBox(QStringLiteral("Program Lock Bit"), this);
    SXSkinGroupBox1->setGeometry(6, 43, 202, 94);
    lock1 = lockBox(SXSkinGroupBox1, QStringLiteral(" Lock Bit 1"), 24);
    lock2 = lockBox(SXSkinGroupBox1, QStringLiteral(" Lock Bit 2"), 48);
    lock3 = lockBox(SXSkinGroupBox1, QStringLiteral(" Lock Bit 3"), 72);
    SXSkinButton1 = handButton(this, QStringLiteral("Selesai"), QRect(59, 144, 100, 25));
    connect(SXSkinButton1, &QPushButton::clicked, this, &TForm6::SXSkinButton1Click);
    Form6 = this;
}

void TForm6::SXSkinButton1Click()
{
    // The signal comes first, so a directly connected receiver runs while the dialog is still
    // shown.
    emit lockRequested();
    hide();
}
