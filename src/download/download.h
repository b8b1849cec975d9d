#pragma once
#include "download_texts.h"
#include "download_view.h"
#include "image_fit.h"
#include "image_table.h"
#include "link/programmer.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace vesk {

// Programs the image table into the chip's code memory one row per tick of the
// download timer, verifying every byte, writes each row's read-back into the table
// and drives the progress dialog through its view. The first row of a page programs
// the whole page's bytes of the image and reads the page back; the rows show their
// bytes one tick each. The table and the timer belong to the window (or the command
// line): this object says when the timer runs. It uses no widgets and may run on any
// one thread at a time.
class Download {
public:
    enum class Outcome { None, Succeeded, Failed, Cancelled, NoAnswer, DoesNotFit, PortFailed };

    Download(Programmer& programmer, DownloadView& view, ImageTable& table)
        : programmer_(programmer)
        , view_(view)
        , table_(table)
    {
    }

    // The code memory size assumed for a chip whose signature names no size (the
    // smaller chip's 4 KB unless the caller knows better).
    void setUnknownChipSize(int bytes) { unknownChipSize_ = bytes; }

    // The download start, run by the loader at every end record: opens the programmer,
    // enables programming, checks that the image fits the chip that answered, erases the
    // chip, enables programming again and arms the tick. False when the chip did not
    // answer Programming Enable: the target is released, the port closed and nothing is
    // armed. An image that does not fit (or a port that fails) ends the download at
    // once as a failed outcome, with the reason as its step line, before anything is
    // erased; the start is then true, so the hand-over shows it.
    bool start();
    // Swaps the build result dialog for the progress dialog (the caller hides the
    // former first): shows and paints the progress dialog, then waits 200 ms.
    void handOver();
    // One tick: programs and verifies row row, then ends the download
    // (last row or a mismatch) or waits for the next tick.
    void tick();
    // The progress dialog's button: cancels while it reads "BATAL", else dismisses.
    void buttonClick();
    // A cancel asked for from another thread while the rows run: the next tick
    // cancels as the button would, before it shows its byte (a page already being
    // written is finished first). The window clears the request before each download.
    void setCancelRequested(bool requested) { cancelRequested_ = requested; }
    bool cancelRequested() const { return cancelRequested_; }

    bool ticking() const { return ticking_; }
    // The window binds its download timer here.
    std::function<void(bool on)> onTickingChanged;

    std::int32_t row() const { return row_; }
    std::uint8_t armed() const { return armed_; }
    // A download is under way: rows are left and the port belongs to it.
    bool running() const { return ticking_; }
    Outcome outcome() const { return outcome_; }
    const std::string& buttonCaption() const { return buttonCaption_; }

private:
    bool abandonStart();
    void eraseAndArm();
    void collectPages();
    std::string verifiedByte(const std::string& address);
    void failOnPort(const std::string& reason);
    void cancel();
    void end(DownloadView::Tone tone, const std::string& caption, const std::string& step, Outcome outcome);
    void setTicking(bool on);
    void setButtonCaption(const std::string& caption);

    Programmer& programmer_;
    DownloadView& view_;
    ImageTable& table_;
    int unknownChipSize_ = 0x1000;
    // The image by page, and each page as read back once programmed.
    std::map<int, Programmer::Page> pages_;
    std::map<int, Programmer::Page> readBack_;
    std::int32_t row_ = 0;
    std::uint8_t armed_ = 0;
    bool ticking_ = false;
    std::atomic<bool> cancelRequested_ = false;
    Outcome outcome_ = Outcome::None;
    std::string buttonCaption_ = std::string(CancelButtonText);
};

} // namespace vesk
