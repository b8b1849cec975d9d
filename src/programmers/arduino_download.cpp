/*
 * Downloads an image table to a chip through an Arduino as ISP in one blocking call. The table's
 * hex texts become a byte image, which must fit the code memory of the chip named by the
 * signature. programOverArduino writes and verifies the image while two progressBar callbacks fill
 * the bar. The read-back bytes are then written into each row and compared with its data. Every
 * exit passes through end, which sets the caption, tone, last step and dismiss button.
 */
#include "arduino_download.h"

#include "arduino_chip_services.h"
#include "link/prog51.h"

#include <charconv>
#include <optional>

namespace vesk {
namespace {

constexpr auto DismissCaption = "Selesai";

std::optional<int> hexValue(const std::string& text, std::size_t digits)
{
    int value = 0;
    const char* end = text.data() + text.size();
    // Requires exactly the given number of hex digits and nothing after them. For example, "00A3"
    // as an address gives 163, while "A3" or "00A3h" give nothing.
    if (text.size() != digits || std::from_chars(text.data(), end, value, 16).ptr != end)
        return std::nullopt;
    return value;
}

// The code memory image of the table, FFH where no row writes; nothing when a row's
// texts are not an address and a byte.
std::optional<std::vector<std::uint8_t>> imageOf(const ImageTable& table)
{
    std::vector<std::uint8_t> image;
    for (int r = 0; r < table.rowCount(); ++r) {
        const auto address = hexValue(table.row(r).address, 4);
        const auto data = hexValue(table.row(r).data, 2);
        if (!address || !data)
            return std::nullopt;
        // Grows with FF fill, so gaps between addresses stay FF; a repeated address keeps the last
        // row's byte.
        if (std::size_t(*address) >= image.size())
            image.resize(std::size_t(*address) + 1, 0xFF);
        image[std::size_t(*address)] = std::uint8_t(*data);
    }
    return image;
}

void showRow(DownloadView& view, const ImageRow& row)
{
    view.setAddressText(" Address : " + row.address);
    view.setWriteText(" Write       : " + row.data);
    view.setReadText(" Read      : " + row.readBack);
}

ArduinoDownloadResult end(DownloadView& view, ArduinoDownloadResult result)
{
    view.setCaptionTone(result.succeeded ? DownloadView::Tone::Blue : DownloadView::Tone::Red);
    view.setCaption(result.succeeded ? "Proses Pengisian Selesai !" : "Proses Pengisian Gagal !.");
    view.refresh();
    view.addStep(result.succeeded ? "Proses Pengisian Berhasil" : "Proses Pengisian Gagal");
    view.setButtonCaption(DismissCaption);
    return result;
}

ArduinoDownloadResult failed(DownloadView& view, std::string problem)
{
    return end(view, {false, std::move(problem)});
}

ArduinoDownloadResult failed(DownloadView& view, ArduinoIspStatus status)
{
    return failed(view, std::string(arduinoIspStatusText(status)));
}

} // namespace

ArduinoDownloadResult downloadOverArduino(ArduinoIsp& isp, ImageTable& table, DownloadView& view)
{
    view.setCaption(" Erasing ROM.............");
    view.setAddressText("");
    view.setWriteText("");
    view.setReadText("");
    view.setProgress(0);
    view.refresh();
    const auto image = imageOf(table);
    // A malformed row fails before the port is opened, with an empty problem text.
    if (!image)
        return failed(view, std::string());
    // The bar counts each byte twice: the write callback starts at 0 and the read callback at the
    // image size. For example, 100 bytes give a range of 0 to 200.
    const int total = 2 * int(image->size());
    view.setProgressRange(0, total);

    std::array<std::uint8_t, 3> signature{};
    ChipModel model{};
    if (const auto status = beginWithSignature(isp, signature, model); status != ArduinoIspStatus::Ok)
        return failed(view, status);
    if (image->size() > codeMemorySize(model)) {
        // Closes the job opened by beginWithSignature before reporting that the image is too
        // large.
        endArduinoJob(isp);
        return failed(view, "Program lebih besar dari memory " + chipModelName(model) + " (" +
                                std::to_string(codeMemorySize(model)) + " byte).");
    }
    view.addStep("Menghapus Data pada MCU");
    view.refresh();
    const auto writeProgress = progressBar(view, 0, total);
    bool writing = false;
    const auto result = programOverArduino(
        isp, *image,
        [&](std::size_t done, std::size_t all) {
            // The first write-progress call adds the writing step and caption, once only.
            if (!writing) {
                writing = true;
                view.addStep("Mengisi Program dan Ferivikasi");
                view.setCaption(" Proses Download Sedang Berlangsung.");
            }
            writeProgress(done, all);
        },
        progressBar(view, int(image->size()), total));
    if (result.status != ArduinoIspStatus::Ok)
        return failed(view, result.status);

    for (int r = 0; r < table.rowCount(); ++r) {
        ImageRow& row = table.row(r);
        // Each row takes the read-back byte at its own address, as two hex digits.
        row.readBack = hexByte(result.readBack[std::size_t(*hexValue(row.address, 4))]);
        showRow(view, row);
        // Stops at the first row that differs, leaving its address and its written and read bytes
        // on the labels, with an empty problem text.
        if (hexValue(row.readBack, 2) != hexValue(row.data, 2))
            return failed(view, std::string());
    }
    return end(view, {true, {}});
}

} // namespace vesk
