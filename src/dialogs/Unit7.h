#pragma once
#include "station_dialog.h"

class BannerArea;
class QPushButton;

// The folder location dialog. It is created with the other windows but nothing
// in the station shows it.
class TForm7 : public StationDialog {
    Q_OBJECT
public:
    explicit TForm7(QWidget* parent = nullptr);

    BannerArea* SXSkinPaintBox1;
    QPushButton* SXSkinButton1;   // "Oke"
    QPushButton* SXSkinButton2;   // "Batal"

public slots:
    void SXSkinButton1Click();

protected:
    void showEvent(QShowEvent* event) override;
};

extern TForm7* Form7;
