#pragma once
#include "station_dialog.h"

class BannerArea;
class QGroupBox;
class QPushButton;

// The services panel: starts the chip services, which run in the frame
// window's handlers (the frame connects the request signals to its own items).
class TForm4 : public StationDialog {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    BannerArea* SXSkinPaintBox1;
    QGroupBox* SXSkinGroupBox1;     // "Layanan MCU"
    QPushButton* SXSkinButton1;     // "Hapus ROM"
    QPushButton* SXSkinButton2;     // "Baca ROM"
    QPushButton* SXSkinButton3;     // "Cek Blank Data"
    QPushButton* SXSkinButton4;     // "Cek Type MCU"
    QPushButton* SXSkinButton5;     // "Selesai"

signals:
    void eraseRequested();
    void readRequested();
    void blankCheckRequested();
    void identifyRequested();

public slots:
    void SXSkinButton1Click();
    void SXSkinButton2Click();
    void SXSkinButton3Click();
    void SXSkinButton4Click();
    void SXSkinButton5Click();

private:
    void leaveScreen();
};

extern TForm4* Form4;
