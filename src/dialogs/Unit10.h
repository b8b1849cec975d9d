#pragma once
#include "station_dialog.h"

class QLabel;
class QPushButton;

// The communication failure dialog, shown by the frame window when a chip
// service gets no answer from the chip.
class TForm10 : public StationDialog {
    Q_OBJECT
public:
    explicit TForm10(QWidget* parent = nullptr);

    QLabel* SXSkinLabel1;
    QPushButton* SXSkinButton1;   // "Oke"

public slots:
    void SXSkinButton1Click();
};

extern TForm10* Form10;
