#pragma once
#include "station_dialog.h"

#include <QPointer>

class BannerArea;
class QCheckBox;
class QGroupBox;
class QPushButton;

// The lock-bit settings: the user's choice is kept here and carried to the
// focused editor window through the command mailbox ("LOCK", written by the
// frame window on lockRequested). The chip's lock bits are never programmed.
class LockBitWindow : public StationDialog {
    Q_OBJECT
public:
    explicit LockBitWindow(QWidget* parent = nullptr);

    BannerArea* banner;    // SXSkinPaintBox1
    QGroupBox* lockGroup;  // SXSkinGroupBox1: "Program Lock Bit"
    QCheckBox* lock1;
    QCheckBox* lock2;
    QCheckBox* lock3;
    QPushButton* doneButton;  // SXSkinButton1: "Selesai"

signals:
    void lockRequested();

public slots:
    void doneButtonClicked();
};

// Cleared when the window goes.
extern QPointer<LockBitWindow> lockBitWindow;
