#pragma once
#include "station_dialog.h"

class QLabel;
class QPushButton;

// The chip type dialog: chip identification writes the type into typeLabel and
// shows it.
class TForm5 : public StationDialog {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);

    QLabel* typeLabel;
    QPushButton* SXSkinButton1;   // "Selesai"

public slots:
    void SXSkinButton1Click();
};

extern TForm5* Form5;
