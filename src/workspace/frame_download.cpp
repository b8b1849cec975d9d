// The download: "Program ke MCU" and "Program file HEX ...", its rows on the chip
// worker and the progress dialog's button.
#include "frame_window.h"

#include "chip_view_relay.h"
#include "dialogs/build_result_dialog.h"
#include "dialogs/file_texts.h"
#include "dialogs/progress_dialog.h"
#include "dialogs/prompts.h"
#include "download/download.h"
#include "download/download_texts.h"
#include "download/hex_loader.h"
#include "platform/file_read.h"
#include "programmers/hookup.h"

#include <QFile>

#include <memory>

vesk::Download& FrameWindow::download()
{
    if (!download_)
        download_ = std::make_unique<vesk::Download>(programmer_->programmer(), chipViews_->progress(), imageTable);
    return *download_;
}

void FrameWindow::programToMcu()
{
    downloadImage(buildBuffer.text.toStdString(), buildResultDialog);
}

// The file is read here, bounded (a folder, a device or a file over the HEX limit
// is refused unread); from then on it takes the built image's road.
void FrameWindow::programHexFile()
{
    // A busy station asks for no file.
    if (!serviceMayStart())
        return;
    const QString path = vesk::Prompts::openFileName(this, vesk::HexFileFilter);
    if (path.isEmpty())
        return;
    std::string reason;
    auto text = vesk::readFileBounded(QFile::encodeName(path).toStdString(), vesk::HexFileLimit, &reason);
    if (!text) {
        vesk::Prompts::error(this, vesk::OpenFailedText.arg(path, QString::fromStdString(reason)));
        return;
    }
    // To the loader an empty text means no build output; an empty file holds no data.
    if (text->empty()) {
        vesk::Prompts::message(this, QString::fromUtf8(vesk::NoDataText));
        return;
    }
    // A new list of steps, as Compile starts one for the built image.
    progressDialog->clearSteps();
    downloadImage(std::move(*text), this);
}

// The HEX image loader on the worker: the text into the image table and one
// download start once every record is read.
void FrameWindow::downloadImage(std::string text, QWidget* origin)
{
    if (!serviceMayStart())
        return;
    origin->setCursor(Qt::WaitCursor);
    vesk::Download& run = download();
    run.setCancelRequested(false);
    auto result = std::make_shared<vesk::HexLoad>();
    startDownloadWork(
        [this, &run, result, text = std::move(text)] {
            bool started = false;
            *result = vesk::loadHexImage(text, imageTable, [&run, &started] {
                started = true;
                return run.start();
            });
            // Data that no end record follows starts nothing: not a sound HEX file.
            if (*result == vesk::HexLoad::Loaded && !started)
                *result = vesk::HexLoad::ErrorFile;
        },
        [this, result, origin = QPointer<QWidget>(origin)] {
            if (origin)
                origin->unsetCursor();
            imageLoaded(*result, origin);
        });
}

// A loaded image: the build result dialog makes way for the progress dialog, and
// the rows run on the worker at the link's own pace until the last row, a
// mismatch or "BATAL".
void FrameWindow::imageLoaded(vesk::HexLoad result, QWidget* origin)
{
    switch (result) {
    case vesk::HexLoad::Empty:
        break;
    case vesk::HexLoad::ErrorFile:
        vesk::Prompts::message(origin, QString::fromUtf8(vesk::ErrorFileText));
        break;
    case vesk::HexLoad::NoData:
        vesk::Prompts::message(origin, QString::fromUtf8(vesk::NoDataText));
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
