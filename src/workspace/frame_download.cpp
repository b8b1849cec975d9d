// The download: "Program ke MCU", its rows on the chip worker and the progress
// dialog's button.
#include "frame_window.h"

#include "chip_view_relay.h"
#include "dialogs/build_result_dialog.h"
#include "dialogs/progress_dialog.h"
#include "dialogs/prompts.h"
#include "download/download.h"
#include "download/download_texts.h"
#include "download/hex_loader.h"
#include "programmers/hookup.h"

#include <memory>

vesk::Download& FrameWindow::download()
{
    if (!download_)
        download_ = std::make_unique<vesk::Download>(programmer_->programmer(), chipViews_->progress(), imageTable);
    return *download_;
}

// The HEX image loader on the worker: the build buffer into the image table and a
// download start at every end record.
void FrameWindow::programToMcu()
{
    if (!serviceMayStart())
        return;
    buildResultDialog->setCursor(Qt::WaitCursor);
    vesk::Download& run = download();
    run.setCancelRequested(false);
    auto result = std::make_shared<vesk::HexLoad>();
    startDownloadWork(
        [this, &run, result, text = buildBuffer.text.toStdString()] {
            *result = vesk::loadHexImage(text, imageTable, [&run] { return run.start(); });
        },
        [this, result] {
            buildResultDialog->setCursor(Qt::ArrowCursor);
            imageLoaded(*result);
        });
}

// A loaded image: the build result dialog makes way for the progress dialog, and
// the rows run on the worker at the link's own pace until the last row, a
// mismatch or "BATAL".
void FrameWindow::imageLoaded(vesk::HexLoad result)
{
    switch (result) {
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
    case vesk::HexLoad::Loaded: {
        buildResultDialog->hide();
        vesk::Download& run = download();
        startDownloadWork([&run] {
            run.handOver();
            while (run.ticking())
                run.tick();
        });
        break;
    }
    }
}

// "BATAL" while the download runs asks it to stop at its next byte; otherwise the
// download decides on the worker (its cancel pauses, its dismiss does not).
void FrameWindow::progressButtonClicked()
{
    if (!programmer_) {
        progressDialog->hide();
        return;
    }
    if (chipWorkRunning()) {
        if (downloadWork_)
            download().setCancelRequested(true);
        return;
    }
    vesk::Download& run = download();
    startDownloadWork([&run] { run.buttonClick(); });
}
