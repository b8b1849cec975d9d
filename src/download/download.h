#pragma once
#include "download_view.h"
#include "image_table.h"
#include "link/prog51.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vesk {

// Programs the image table into the chip's code memory one row per tick of the
// download timer, verifying every byte as it goes, writes each row's
// read-back into the table and drives the progress dialog through its view. The
// table and the timer belong to the window (or the command line): this object
// says when the timer runs.
class Download {
public:
    enum class Outcome { None, Succeeded, Failed, Cancelled, NoAnswer };

    // A written byte is read back until it matches or this long after the write:
    // the data sheets' longest byte write cycle (64 tCLCL + 400 us, about 421 us
    // at the slowest 3 MHz crystal) with a wide margin for parts at their limits.
    static constexpr std::int64_t WriteCycleLimitUs = 2000;

    Download(Prog51& link, DownloadView& view, ImageTable& table) : link_(link), view_(view), table_(table) {}

    // The download start, run by the loader at every end record: opens the port,
    // enables programming, erases the chip, enables programming again and arms the
    // tick. False when the chip did not answer Programming Enable: the target is
    // released, the port closed and nothing is armed.
    bool start();
    // Swaps the build result dialog for the progress dialog (the caller hides the
    // former first): shows and paints the progress dialog, then waits 200 ms.
    void handOver();
    // One tick: programs and verifies row row, then ends the download
    // (last row or a mismatch) or waits for the next tick.
    void tick();
    // The progress dialog's button: cancels while it reads "BATAL", else dismisses.
    void buttonClick();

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
    std::string programByte(const std::string& high, const std::string& low, const std::string& data);
    std::string readByte(const std::string& high, const std::string& low);
    void end(DownloadView::Tone tone, const std::string& caption, const std::string& step, Outcome outcome);
    void setTicking(bool on);
    void setButtonCaption(const std::string& caption);

    Prog51& link_;
    DownloadView& view_;
    ImageTable& table_;
    std::int32_t row_ = 0;
    std::uint8_t armed_ = 0;
    bool ticking_ = false;
    Outcome outcome_ = Outcome::None;
    std::string buttonCaption_ = "BATAL";
};

} // namespace vesk
