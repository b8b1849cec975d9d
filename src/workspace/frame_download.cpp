// The download: "Program ke MCU", the download tick and the progress dialog's button.
#include "frame_window.h"

#include "dialogs/build_result_dialog.h"
#include "dialogs/progress_dialog.h"
#include "dialogs/prompts.h"
#include "download/download.h"
#include "download/download_texts.h"
#include "download/hex_loader.h"
#include "programmers/hookup.h"

#include <QTimer>

vesk::Download& FrameWindow::download()
{
    if (!download_) {
        download_ = std::make_unique<vesk::Download>(programmer_->programmer(), *progressDialog, imageTable);
        download_->onTickingChanged = [this](bool on) {
            setDownloadRunning(on);
            if (on)
                downloadTimer->start();
            else
                downloadTimer->stop();
        };
    }
    return *download_;
}

// The HEX image loader: the build buffer into the image table, a download start
// at every end record, then the hand-over to the progress dialog.
void FrameWindow::programToMcu()
{
    if (!serviceMayStart())
        return;
    buildResultDialog->setCursor(Qt::WaitCursor);
    vesk::Download& run = download();
    switch (vesk::loadHexImage(buildBuffer.text.toStdString(), imageTable, [&run] { return run.start(); })) {
    case vesk::HexLoad::Empty:
        break;
    case vesk::HexLoad::ErrorFile:
        vesk::Prompts::message(buildResultDialog, QString::fromUtf8(vesk::ErrorFileText));
        break;
    case vesk::HexLoad::NoData:
        vesk::Prompts::message(buildResultDialog, QString::fromUtf8(vesk::NoDataText));
        break;
    case vesk::HexLoad::Stopped:
        showCommunicationFailure();
        break;
    case vesk::HexLoad::Loaded:
        buildResultDialog->hide();
        run.handOver();
        break;
    }
    buildResultDialog->setCursor(Qt::ArrowCursor);
}

void FrameWindow::downloadTick()
{
    if (download_)
        download_->tick();
}

void FrameWindow::progressButtonClicked()
{
    if (programmer_)
        download().buttonClick();
    else
        progressDialog->hide();
}
