#pragma once
#include "download/download_view.h"
#include "station_dialog.h"

#include <QPointer>

class BannerArea;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

// The progress dialog shared by the download and the chip services: a caption
// label, a progress bar, the address, write and read labels over their painted
// panels, the list of step lines and one button whose meaning the download
// logic decides ("BATAL" cancels, anything else dismisses).
class ProgressDialog : public StationDialog, public vesk::DownloadView {
    Q_OBJECT
public:
    explicit ProgressDialog(QWidget* parent = nullptr);

    QLabel* captionLabel;       // SXSkinLabel1: caption label
    QProgressBar* progressBar;  // ProgressBar1
    BannerArea* addressArea;    // SXSkinPaintBox1: panel under Address
    BannerArea* writeArea;      // SXSkinPaintBox2: panel under write
    BannerArea* readArea;       // SXSkinPaintBox3: panel under read
    QLabel* addressLabel;       // Address
    QLabel* writeLabel;         // write
    QLabel* readLabel;          // read
    QGroupBox* stepGroup;       // GroupBox1: "Proses"
    QListWidget* stepList;      // ListBox1
    QPushButton* actionButton;  // SXSkinButton1: "BATAL"

    // vesk::ProgressView
    void setCaption(const std::string& text) override;
    void setAddressText(const std::string& text) override;
    void setWriteText(const std::string& text) override;
    void setReadText(const std::string& text) override;
    void setLabelsVisible(bool address, bool write, bool read) override;
    void setProgressRange(int minimum, int maximum) override;
    void setProgress(int position) override;
    void show() override;
    void hide() override;
    void refresh() override;
    // vesk::DownloadView
    void setCaptionTone(Tone tone) override;
    void addStep(const std::string& step) override;
    void setButtonCaption(const std::string& caption) override;

    // The caption label's own colour (not its text colour). Like the skinned
    // label it stands for, the label is transparent over the dialog's
    // background, so the colour is kept but not filled in: the blue caption text
    // stays readable.
    void setCaptionBackground(const QColor& colour);
    void clearSteps();

signals:
    void buttonClicked();
};

// Cleared when the window goes.
extern QPointer<ProgressDialog> progressDialog;
