/*
 * Runs one download as a small state machine. start opens the programmer, checks the chip's
 * signature against the image, erases the chip, enters programming mode again and arms the tick.
 * Each tick then handles one table row until a mismatch, the last row, a cancel or a port error.
 * Every ending goes through end or cancel, which close the programmer, stop the ticking and record
 * the outcome; setTicking passes each change to onTickingChanged so the owner's timer follows.
 * Pages are built once per start, and each page is programmed and read back the first time one of
 * its rows comes up.
 */
#include "download.h"

#include "link/chip_services.h"
#include "link/prog51.h"
#include "platform/port_backend.h"

#include <cctype>
#include <charconv>

namespace vesk {

namespace {

constexpr auto FailedCaption = "Proses Pengisian Gagal !.";
constexpr auto FailedStep = "Proses Pengisian Gagal";

// Exactly two hex digits in either case: "0f" and "0F" pass, while "F", "0G" and "0x" fail.
bool isHexByte(const std::string& text)
{
    return text.size() == 2 && std::isxdigit(static_cast<unsigned char>(text[0]))
        && std::isxdigit(static_cast<unsigned char>(text[1]));
}

// The chip answers in upper case; the HEX text may spell a byte in lower case.
bool sameByte(const std::string& data, const std::string& readBack)
{
    // Only the data side is upper-cased, so "0a" matches a read-back of "0A", but a lower-case
    // read-back never matches.
    return isHexByte(data) && isHexByte(readBack)
        && std::toupper(static_cast<unsigned char>(data[0])) == readBack[0]
        && std::toupper(static_cast<unsigned char>(data[1])) == readBack[1];
}

std::string part(const std::string& text, std::size_t from)
{
    // Up to two characters from `from`, or empty past the end; an address with no text gives empty
    // parts.
    return from < text.size() ? text.substr(from, 2) : std::string();
}

// A row's address ("%0.4X"), or -1 when its text is no address.
int rowAddress(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, 16);
    // All four characters must parse: "1A2B" gives 0x1A2B, "1A2" fails on length and "1A2G" fails
    // because parsing stops before the end.
    return text.size() == 4 && ec == std::errc() && ptr == end ? value : -1;
}

} // namespace

bool Download::start()
{
    // Reset first, because the final return tests outcome_ for NoAnswer, which only abandonStart
    // sets here.
    outcome_ = Outcome::None;
    view_.setCaption(" Erasing ROM.............");
    view_.setAddressText("");
    view_.setWriteText("");
    view_.setReadText("");
    // The range leaves room for three erase steps before the rows. With 10 rows the maximum is 12,
    // and the last row (r = 9) sets r + 3 = 12.
    view_.setProgressRange(0, table_.rowCount() + 2);
    view_.setProgress(0);
    try {
        programmer_.open();
        if (!programmer_.enterProgrammingMode())
            return abandonStart();
        // A reply with no known size falls back to unknownChipSize_.
        const auto memory = codeMemoryForReply(readSignatureReply(programmer_), unknownChipSize_);
        if (const auto problem = imageFitProblem(table_, memory)) {
            // The image is rejected before anything is erased; returning true lets the hand-over
            // show the reason.
            end(DownloadView::Tone::Red, FailedCaption, *problem, Outcome::DoesNotFit);
            return true;
        }
        eraseAndArm();
    } catch (const PortError& error) {
        // A port failure ends the download as PortFailed, not NoAnswer, so start still returns
        // true and the dialog shows the port's reason.
        failOnPort(error.what());
    }
    return outcome_ != Outcome::NoAnswer;
}

void Download::eraseAndArm()
{
    view_.setProgress(1);
    eraseCodeMemory(programmer_);
    view_.addStep("Menghapus Data pada MCU");
    view_.setProgress(2);
    // The erase released the chip.
    if (!programmer_.enterProgrammingMode()) {
        abandonStart();
        return;
    }
    view_.setProgress(3);
    programmer_.clock().sleepMs(10);
    // The pages must exist before the first tick, because verifiedByte looks each page up in
    // pages_.
    collectPages();
    row_ = 0;
    // tick does nothing but wait until armed_ is 1.
    armed_ = 1;
    view_.addStep("Mengisi Program dan Ferivikasi");
    setTicking(true);
}

bool Download::abandonStart()
{
    // The return value is ignored when this is called from eraseAndArm; the NoAnswer outcome makes
    // start return false instead.
    armed_ = 0;
    setTicking(false);
    programmer_.close();
    outcome_ = Outcome::NoAnswer;
    return false;
}

// The image by page, FFH where it gives no byte (erased, so left as it is). A row
// whose data is not a hex byte is not written; its verify fails all the same.
void Download::collectPages()
{
    pages_.clear();
    // Clearing both maps at each start makes every page of the new image be programmed afresh.
    readBack_.clear();
    for (int r = 0; r < table_.rowCount(); ++r) {
        const auto& row = table_.row(r);
        const int address = rowAddress(row.address);
        if (address < 0)
            continue;
        // A new page starts as all FFH, so bytes the image does not give stay as the erase left
        // them.
        auto [page, added] = pages_.try_emplace(address / Programmer::PageSize);
        if (added)
            page->second.fill(0xFF);
        // isHexByte has already checked the text, so stoi sees two hex digits and yields 0..255.
        if (isHexByte(row.data))
            page->second[address % Programmer::PageSize] = std::uint8_t(std::stoi(row.data, nullptr, 16));
    }
}

void Download::handOver()
{
    view_.show();
    view_.refresh();
    programmer_.clock().sleepMs(200);
}

void Download::tick()
{
    // Ticking is turned off while the row runs and turned back on only when another row follows.
    setTicking(false);
    // When nothing is armed, the timer is kept running and the tick returns at once.
    if (armed_ != 1) {
        setTicking(true);
        return;
    }
    // A cancel is acted on before this row touches the chip.
    if (cancelRequested_) {
        cancel();
        return;
    }
    view_.setCaption(" Proses Download Sedang Berlangsung.");
    const int r = row_;
    auto& row = table_.row(r);
    try {
        // The call may program a whole page; a port error ends the download before this row's
        // fields change.
        row.readBack = verifiedByte(row.address);
    } catch (const PortError& error) {
        failOnPort(error.what());
        return;
    }
    view_.setProgress(r + 3);
    // Rebuilds the address from its two halves, "1A2B" into "1A" and "2B"; a row with no address
    // shows empty halves.
    view_.setAddressText(" Address : " + part(row.address, 0) + part(row.address, 2));
    view_.setWriteText(" Write       : " + row.data);
    view_.setReadText(" Read      : " + row.readBack);
    // A row without an address has an empty read-back, which never matches, so the download ends
    // as Failed.
    if (!sameByte(row.data, row.readBack))
        end(DownloadView::Tone::Red, FailedCaption, FailedStep, Outcome::Failed);
    else if (r == table_.rowCount() - 1)
        end(DownloadView::Tone::Blue, "Proses Pengisian Selesai !", "Proses Pengisian Berhasil", Outcome::Succeeded);
    else {
        row_ = r + 1;
        setTicking(true);
    }
}

// The byte the chip holds at a row's address, its page programmed and read back the
// first time one of its rows comes up. Empty for a row without an address.
std::string Download::verifiedByte(const std::string& addressText)
{
    const int address = rowAddress(addressText);
    if (address < 0)
        return {};
    const int page = address / Programmer::PageSize;
    auto done = readBack_.find(page);
    // The first row of a page programs the whole page from pages_ and stores its read-back; later
    // rows of that page only read from the stored copy.
    if (done == readBack_.end()) {
        done = readBack_.try_emplace(page).first;
        programmer_.programPage(page, pages_.at(page), done->second);
    }
    return hexByte(done->second[address % Programmer::PageSize]);
}

// The port failed under the download: its reason becomes the caption of a failed outcome.
void Download::failOnPort(const std::string& reason)
{
    end(DownloadView::Tone::Red, reason, FailedStep, Outcome::PortFailed);
}

void Download::end(DownloadView::Tone tone, const std::string& caption, const std::string& step, Outcome outcome)
{
    // Shared by every ending except a cancel: the port is closed, the timer stopped and the button
    // turned to "Selesai", so the next click dismisses the dialog.
    view_.setCaptionTone(tone);
    view_.setCaption(caption);
    view_.refresh();
    programmer_.close();
    setTicking(false);
    view_.addStep(step);
    setButtonCaption(std::string(DoneButtonText));
    outcome_ = outcome;
}

void Download::buttonClick()
{
    // After an end the caption reads "Selesai": the click resets it to BATAL for the next download
    // and hides the dialog.
    if (buttonCaption_ != CancelButtonText) {
        setButtonCaption(std::string(CancelButtonText));
        view_.hide();
        return;
    }
    cancel();
}

void Download::cancel()
{
    // The button caption is left at BATAL here, and the 3.5 s sleep keeps the cancel message on
    // screen before the hide; the caller is blocked for that time.
    cancelRequested_ = false;
    view_.setCaptionTone(DownloadView::Tone::Red);
    view_.setCaption("Proses Pengisian di batalkan !.");
    programmer_.close();
    setTicking(false);
    view_.addStep("Proses Pengisian di batalkan");
    view_.refresh();
    outcome_ = Outcome::Cancelled;
    programmer_.clock().sleepMs(3500);
    view_.hide();
}

void Download::setTicking(bool on)
{
    ticking_ = on;
    // The callback is optional; without it only ticking_ changes.
    if (onTickingChanged)
        onTickingChanged(on);
}

void Download::setButtonCaption(const std::string& caption)
{
    buttonCaption_ = caption;
    view_.setButtonCaption(caption);
}

} // namespace vesk
