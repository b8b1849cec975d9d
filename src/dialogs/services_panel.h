#pragma once
#include "station_dialog.h"

#include <QPointer>

class BannerArea;
class QGroupBox;
class QPushButton;

// The services panel: starts the chip services, which run in the frame
// window's handlers (the frame connects the request signals to its own items).
class ServicesPanel : public StationDialog {
    Q_OBJECT
public:
    explicit ServicesPanel(QWidget* parent = nullptr);

    BannerArea* banner;             // SXSkinPaintBox1
    QGroupBox* serviceGroup;        // SXSkinGroupBox1: "Layanan MCU"
    QPushButton* eraseButton;       // SXSkinButton1: "Hapus ROM"
    QPushButton* readButton;        // SXSkinButton2: "Baca ROM"
    QPushButton* blankCheckButton;  // SXSkinButton3: "Cek Blank Data"
    QPushButton* identifyButton;    // SXSkinButton4: "Cek Type MCU"
    QPushButton* doneButton;        // SXSkinButton5: "Selesai"

signals:
    void eraseRequested();
    void readRequested();
    void blankCheckRequested();
    void identifyRequested();

public slots:
    void eraseButtonClicked();
    void readButtonClicked();
    void blankCheckButtonClicked();
    void identifyButtonClicked();
    void doneButtonClicked();

private:
    void leaveScreen();
};

// Cleared when the window goes.
extern QPointer<ServicesPanel> servicesPanel;
