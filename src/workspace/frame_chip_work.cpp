// The frame's side of the chip worker: chip work starts here, and its failures
// and ends come back here.
#include "frame_window.h"

#include "chip_view_relay.h"
#include "chip_worker.h"
#include "dialogs/build_result_dialog.h"
#include "dialogs/progress_dialog.h"
#include "dialogs/prompts.h"
#include "programmers/hookup.h"

bool FrameWindow::chipWorkRunning() const { return chipWorker_->busy(); }

void FrameWindow::startChipWork(std::function<void()> job, std::function<void()> done)
{
    vesk::Programmer& programmer = programmer_->programmer();
    chipWorker_->start(
        [job = std::move(job), &programmer] {
            try {
                job();
            } catch (...) {
                // The job ends here: the target let go and the port given back.
                programmer.close();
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
    // Whichever window started a download waits no longer.
    buildResultDialog->unsetCursor();
    unsetCursor();
    vesk::Prompts::message(this, reason);
}

void FrameWindow::chipWorkEnded()
{
    if (closeAfterChipWork_) {
        closeAfterChipWork_ = false;
        close();
    }
}
