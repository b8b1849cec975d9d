#pragma once
#include "station_dialog.h"

#include <QPointer>

class QLabel;
class QPushButton;

// The communication failure dialog, shown by the frame window when a chip
// service gets no answer from the chip.
class CommunicationFailureDialog : public StationDialog {
    Q_OBJECT
public:
    explicit CommunicationFailureDialog(QWidget* parent = nullptr);

    QLabel* messageLabel;   // SXSkinLabel1
    QPushButton* okButton;  // SXSkinButton1: "Oke"

public slots:
    void okButtonClicked();
};

// Cleared when the window goes.
extern QPointer<CommunicationFailureDialog> communicationFailureDialog;
