#pragma once
#include "download/download_view.h"
#include "station_dialog.h"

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
class TForm2 : public StationDialog, public vesk::DownloadView {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    QLabel* SXSkinLabel1;          // caption label
    QProgressBar* ProgressBar1;
    BannerArea* SXSkinPaintBox1;   // panel under Address
    BannerArea* SXSkinPaintBox2;   // panel under write
    BannerArea* SXSkinPaintBox3;   // panel under read
    QLabel* Address;
    QLabel* write;
    QLabel* read;
    QGroupBox* GroupBox1;          // "Proses"
    QListWidget* ListBox1;
    QPushButton* SXSkinButton1;    // "BATAL"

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

extern TForm2* Form2;
