// The frame's side of the chip worker: chip work starts here, and its failures
// and ends come back here.
#include "frame_window.h"

#include "chip_view_relay.h"
#include "chip_worker.h"
#include "dialogs/build_result_dialog.h"
#include "dialogs/progress_dialog.h"
#include "dialogs/prompts.h"
#include "link/programmer.h"

bool FrameWindow::chipWorkRunning() const { return chipWorker_->busy(); }

void FrameWindow::startChipWork(std::function<void()> job, std::function<void()> done)
{
    vesk::Prog51& link = programmer_->link();
    chipWorker_->start(
        [job = std::move(job), &link] {
            try {
                job();
            } catch (...) {
                // Lets the target go and closes the port as far as the port still works.
                try {
                    link.Release();
                    link.PortClose();
                } catch (...) {
                }
                throw;
            }
        },
        [this, done = std::move(done)] {
            downloadWork_ = false;
            chipViews_->flush();
            if (done)
                done();
        });
}

void FrameWindow::startDownloadWork(std::function<void()> job, std::function<void()> done)
{
    startChipWork(std::move(job), std::move(done));
    downloadWork_ = true;
}

void FrameWindow::chipWorkFailed(const QString& reason)
{
    chipViews_->flush();
    // A download cut off mid-way starts afresh next time.
    if (downloadWork_)
        download_.reset();
    downloadWork_ = false;
    progressDialog->hide();
    buildResultDialog->setCursor(Qt::ArrowCursor);
    vesk::Prompts::error(this, reason);
}

void FrameWindow::chipWorkEnded()
{
    if (closeAfterChipWork_) {
        closeAfterChipWork_ = false;
        close();
    }
}
