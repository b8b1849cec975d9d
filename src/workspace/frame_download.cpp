// The download: "Program ke MCU", the download tick and the progress dialog's button.
#include "MDIFrame.h"

#include "dialogs/Unit1.h"
#include "dialogs/Unit2.h"
#include "dialogs/prompts.h"
#include "download/download.h"
#include "download/hex_loader.h"
#include "link/programmer.h"

#include <QTimer>

vesk::Download& TFrameForm::download()
{
    if (!download_) {
        download_ = std::make_unique<vesk::Download>(programmer_->link(), *Form2, StringGrid1);
        download_->onTimer3Changed = [this](bool on) {
            setDownloadRunning(on);
            if (on)
                Timer3->start();
            else
                Timer3->stop();
        };
    }
    return *download_;
}

// The HEX image loader: the build buffer into the image table, a download start
// at every end record, then the hand-over to the progress dialog.
void TFrameForm::ProgramToMcuClick()
{
    if (!serviceMayStart())
        return;
    Form1->setCursor(Qt::WaitCursor);
    vesk::Download& run = download();
    switch (vesk::loadHexImage(RichEdit1.text.toStdString(), StringGrid1, [&run] { return run.start(); })) {
    case vesk::HexLoad::Empty:
        break;
    case vesk::HexLoad::ErrorFile:
        vesk::Prompts::message(Form1, QStringLiteral("Error File"));
        break;
    case vesk::HexLoad::Stopped:
        showCommunicationFailure();
        break;
    case vesk::HexLoad::Loaded:
        Form1->hide();
        run.handOver();
        break;
    }
    Form1->setCursor(Qt::ArrowCursor);
}

void TFrameForm::Timer3Timer()
{
    if (download_)
        download_->Timer3Timer();
}

void TFrameForm::ProgressButtonClick()
{
    if (programmer_)
        download().buttonClick();
    else
        Form2->hide();
}
