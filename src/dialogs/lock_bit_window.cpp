/*
 * Lays out the lock-bit dialog with a banner, a group of three lock-bit check boxes and Selesai.
 * Pressing Selesai reports the choice through lockRequested.
 */
#include "lock_bit_window.h"

#include "art.h"
#include "banner.h"
#include "station_texts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

QPointer<LockBitWindow> lockBitWindow;

namespace {

// Makes one check box at left 9 inside the group, at the given top, with a hand cursor.
QCheckBox* lockBox(QWidget* parent, const QString& caption, int top)
{
    auto* box = new QCheckBox(caption, parent);
    box->setGeometry(9, top, 96, 17);
    box->setCursor(Qt::PointingHandCursor);
    return box;
}

} // namespace

LockBitWindow::LockBitWindow(QWidget* parent)
    : StationDialog(QString(), QSize(222, 209), StaysOnTop, parent)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowIcon(lockBitIcon());
    banner = new BannerArea(lockBitsBanner(), this);
    banner->setObjectName(QStringLiteral("SXSkinPaintBox1"));
    banner->setGeometry(4, 4, 206, 33);
    lockGroup = new QGroupBox(QStringLiteral("Program Lock Bit"), this);
    lockGroup->setObjectName(QStringLiteral("SXSkinGroupBox1"));
    lockGroup->setGeometry(6, 43, 202, 94);
    lock1 = lockBox(lockGroup, QStringLiteral(" Lock Bit 1"), 24);
    lock2 = lockBox(lockGroup, QStringLiteral(" Lock Bit 2"), 48);
    lock3 = lockBox(lockGroup, QStringLiteral(" Lock Bit 3"), 72);
    doneButton = handButton(this, vesk::DoneText, QRect(59, 144, 100, 25));
    doneButton->setObjectName(QStringLiteral("SXSkinButton1"));
    connect(doneButton, &QPushButton::clicked, this, &LockBitWindow::doneButtonClicked);
    lockBitWindow = this;
}

void LockBitWindow::doneButtonClicked()
{
    // Emitted before hiding. The boxes keep their state while the window is hidden, so the next
    // showing starts from the last choice.
    emit lockRequested();
    hide();
}
