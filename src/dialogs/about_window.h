#pragma once
#include "station_dialog.h"

#include <QPointer>

class QLabel;
class QPushButton;
class QTextEdit;

// The about window: a note from the station's author and a greeting to the
// user. Nothing in the station shows it.
class AboutWindow : public StationDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);

    QLabel* chipPicture;       // Image1
    QTextEdit* note;           // Memo1
    QPushButton* closeButton;  // SXSkinButton1: "Tutup"

public slots:
    void closeButtonClicked();
};

// Cleared when the window goes.
extern QPointer<AboutWindow> aboutWindow;
