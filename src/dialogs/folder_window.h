#pragma once
#include "station_dialog.h"

#include <QPointer>

class BannerArea;
class QPushButton;

// The folder location dialog. It is created with the other windows but nothing
// in the station shows it.
class FolderWindow : public StationDialog {
    Q_OBJECT
public:
    explicit FolderWindow(QWidget* parent = nullptr);

    BannerArea* banner;         // SXSkinPaintBox1
    QPushButton* okButton;      // SXSkinButton1: "Oke"
    QPushButton* cancelButton;  // SXSkinButton2: "Batal"

public slots:
    void okButtonClicked();

protected:
    void showEvent(QShowEvent* event) override;
};

// Cleared when the window goes.
extern QPointer<FolderWindow> folderWindow;
