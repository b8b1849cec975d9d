#pragma once
#include "station_dialog.h"

#include <QPointer>

class QLabel;
class QPushButton;

// The chip type dialog: chip identification writes the type into typeLabel and
// shows it.
class ChipTypeDialog : public StationDialog {
    Q_OBJECT
public:
    explicit ChipTypeDialog(QWidget* parent = nullptr);

    QLabel* typeLabel;
    QPushButton* doneButton;  // SXSkinButton1: "Selesai"

public slots:
    void doneButtonClicked();
};

// Cleared when the window goes.
extern QPointer<ChipTypeDialog> chipTypeDialog;
