#pragma once
#include "station_dialog.h"

class QGroupBox;
class QLabel;
class QPushButton;

// The build result dialog: shows a build's progress and outcome for one source
// file. The frame window's build code drives it through the state helpers and
// does the work behind "Program ke MCU" and "OK".
class TForm1 : public StationDialog {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    QLabel* SXSkinLabel1;        // status
    QGroupBox* GroupBox1;        // "Nama File"
    QLabel* SXSkinLabel2;        // file
    QPushButton* SXSkinButton1;  // "Program ke MCU"
    QPushButton* SXSkinButton3;  // "Tampilkan", "OK" in the error state
    QPushButton* SXSkinButton2;  // "Selesai"

    // The states of a build; each repaints the dialog, then shows it.
    void showBuilding(const QString& file);
    void showSuccess(const QString& file);
    void showErrors(const QString& file, int count);
    // A build that cannot run: the text, the arrow and "Selesai" to dismiss it.
    void setStatusText(const QString& text);

signals:
    void programRequested();
    void okRequested();

public slots:
    void SXSkinButton2Click();

private:
    void enterState(const QString& status, Qt::CursorShape cursor, bool program, bool third, bool done);
};

extern TForm1* Form1;
