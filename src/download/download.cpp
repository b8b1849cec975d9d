#include "download.h"

#include <cctype>

namespace vesk {

namespace {

constexpr auto WriteByteInstruction = "01000000";
constexpr auto ReadByteInstruction = "00100000";
constexpr auto CancelCaption = "BATAL";
constexpr auto DismissCaption = "Selesai";

bool isHexByte(const std::string& text)
{
    return text.size() == 2 && std::isxdigit(static_cast<unsigned char>(text[0]))
        && std::isxdigit(static_cast<unsigned char>(text[1]));
}

// The chip answers in upper case; the HEX text may spell a byte in lower case.
bool sameByte(const std::string& data, const std::string& readBack)
{
    return isHexByte(data) && isHexByte(readBack)
        && std::toupper(static_cast<unsigned char>(data[0])) == readBack[0]
        && std::toupper(static_cast<unsigned char>(data[1])) == readBack[1];
}

std::string part(const std::string& text, std::size_t from)
{
    return from < text.size() ? text.substr(from, 2) : std::string();
}

} // namespace

bool Download::start()
{
    outcome_ = Outcome::None;
    view_.setCaption(" Erasing ROM.............");
    view_.setAddressText("");
    view_.setWriteText("");
    view_.setReadText("");
    view_.setProgressRange(0, table_.rowCount() + 2);
    view_.setProgress(0);
    link_.PortOpen();
    if (!link_.ProgramEnable())
        return abandonStart();
    view_.setProgress(1);
    link_.ChipErase();
    view_.addStep("Menghapus Data pada MCU");
    view_.setProgress(2);
    // The erase released the chip.
    if (!link_.ProgramEnable())
        return abandonStart();
    view_.setProgress(3);
    link_.clock().sleepMs(10);
    row_ = 0;
    armed_ = 1;
    view_.addStep("Mengisi Program dan Ferivikasi");
    setTicking(true);
    return true;
}

bool Download::abandonStart()
{
    armed_ = 0;
    setTicking(false);
    link_.Release();
    link_.PortClose();
    outcome_ = Outcome::NoAnswer;
    return false;
}

void Download::handOver()
{
    view_.show();
    view_.refresh();
    link_.clock().sleepMs(200);
}

void Download::tick()
{
    setTicking(false);
    if (armed_ != 1) {
        setTicking(true);
        return;
    }
    view_.setCaption(" Proses Download Sedang Berlangsung.");
    const int r = row_;
    auto& row = table_.row(r);
    const auto high = part(row.address, 0);
    const auto low = part(row.address, 2);
    row.readBack = programByte(high, low, row.data);
    view_.setProgress(r + 3);
    view_.setAddressText(" Address : " + high + low);
    view_.setWriteText(" Write       : " + row.data);
    view_.setReadText(" Read      : " + row.readBack);
    if (!sameByte(row.data, row.readBack))
        end(DownloadView::Tone::Red, "Proses Pengisian Gagal !.", "Proses Pengisian Gagal", Outcome::Failed);
    else if (r == table_.rowCount() - 1)
        end(DownloadView::Tone::Blue, "Proses Pengisian Selesai !", "Proses Pengisian Berhasil", Outcome::Succeeded);
    else {
        row_ = r + 1;
        setTicking(true);
    }
}

// Writes one byte and reads it back. While the chip's write cycle runs, a read
// gives data polling rather than the byte, so the read is repeated until the byte
// appears or the longest write cycle has passed on the link's clock. A row whose
// texts are not hex bytes is not written (its verify fails all the same).
std::string Download::programByte(const std::string& high, const std::string& low, const std::string& data)
{
    if (!isHexByte(high) || !isHexByte(low))
        return {};
    if (!isHexByte(data))
        return readByte(high, low);

    link_.SendBits(WriteByteInstruction);
    link_.SendHexByte(high);
    link_.SendHexByte(low);
    link_.SendHexByte(data);
    const auto writtenUs = link_.clock().nowUs();
    auto readBack = readByte(high, low);
    while (!sameByte(data, readBack)) {
        const auto beforeUs = link_.clock().nowUs();
        // A clock that does not move while the link works (a port without cost)
        // would never see the cycle end: waiting longer cannot help then.
        if (beforeUs - writtenUs >= WriteCycleLimitUs || beforeUs == writtenUs)
            break;
        readBack = readByte(high, low);
    }
    return readBack;
}

std::string Download::readByte(const std::string& high, const std::string& low)
{
    link_.SendBits(ReadByteInstruction);
    link_.SendHexByte(high);
    link_.SendHexByte(low);
    return link_.ReceiveHexByte();
}

void Download::end(DownloadView::Tone tone, const std::string& caption, const std::string& step, Outcome outcome)
{
    view_.setCaptionTone(tone);
    view_.setCaption(caption);
    view_.refresh();
    link_.Release();
    setTicking(false);
    view_.addStep(step);
    setButtonCaption(DismissCaption);
    link_.PortClose();
    outcome_ = outcome;
}

void Download::buttonClick()
{
    if (buttonCaption_ != CancelCaption) {
        setButtonCaption(CancelCaption);
        view_.hide();
        return;
    }
    view_.setCaptionTone(DownloadView::Tone::Red);
    view_.setCaption("Proses Pengisian di batalkan !.");
    link_.Release();
    setTicking(false);
    view_.addStep("Proses Pengisian di batalkan");
    view_.refresh();
    link_.PortClose();
    outcome_ = Outcome::Cancelled;
    link_.clock().sleepMs(3500);
    view_.hide();
}

void Download::setTicking(bool on)
{
    ticking_ = on;
    if (onTickingChanged)
        onTickingChanged(on);
}

void Download::setButtonCaption(const std::string& caption)
{
    buttonCaption_ = caption;
    view_.setButtonCaption(caption);
}

} // namespace vesk
