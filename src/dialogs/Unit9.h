#pragma once
#include "station_dialog.h"

class QLabel;
class QPushButton;
class QTextEdit;

// The about window: a note from the station's author and a greeting to the
// user. Nothing in the station shows it.
class TForm9 : public StationDialog {
    Q_OBJECT
public:
    explicit TForm9(QWidget* parent = nullptr);

    QLabel* Image1;
    QTextEdit* Memo1;
    QPushButton* SXSkinButton1;   // "Tutup"

public slots:
    void SXSkinButton1Click();
};

extern TForm9* Form9;
