#pragma once
#include "station_dialog.h"

class QFrame;
#include <QPointer>

class QGroupBox;
class QLabel;
class QPushButton;

// The build result dialog: shows a build's progress and outcome for one source
// file. The frame window's build code drives it through the state helpers and
// does the work behind "Program ke MCU" and "OK".
class BuildResultDialog : public StationDialog {
    Q_OBJECT
public:
    explicit BuildResultDialog(QWidget* parent = nullptr);

    QLabel* statusLabel;         // SXSkinLabel1: status
    QGroupBox* fileGroup;        // GroupBox1: "Nama File"
    QLabel* fileLabel;           // SXSkinLabel2: file
    QPushButton* programButton;  // SXSkinButton1: "Program ke MCU"
    QPushButton* showButton;     // SXSkinButton3: "Tampilkan", "OK" in the error state
    QPushButton* doneButton;     // SXSkinButton2: "Selesai"

    // The file shown under "Nama File": elided in the middle of its folder to
    // fit, whole as the label's tooltip.
    void setFileName(const QString& path);

    // The outcomes of a build; each repaints the dialog, then shows it.
    void showSuccess(const QString& file);
    void showErrors(const QString& file, int count);
    // A build that cannot run: the text, the arrow and "Selesai" to dismiss it.
    void setStatusText(const QString& text);

signals:
    void programRequested();
    void okRequested();

public slots:
    void doneButtonClicked();

private:
    void enterState(const QString& status, Qt::CursorShape cursor, bool program, bool third, bool done);
    // Widens the status panel, the file box and the dialog as far as the status text needs.
    void fitStatusText();
    void showFileName();

    QFrame* statusPanel_;
    QString fileName_;
};

// Cleared when the window goes.
extern QPointer<BuildResultDialog> buildResultDialog;
