/*
 * Runs hand-started chip services over an ArduinoIsp and shows them on a ProgressView or
 * MemoryTableView. Each service opens a job with beginArduinoJob. The services that walk memory
 * read the signature to learn the chip and its code memory size, then follow the walk through a
 * progressBar callback. Each service calls endArduinoJob only when every earlier step succeeded;
 * otherwise it returns the first failing status.
 */
#include "arduino_chip_services.h"

#include "link/prog51.h"

namespace vesk {
namespace {

constexpr int RowSize = 16;
constexpr int ResultPauseMs = 3000;

void showWalk(ProgressView& progress, const std::array<std::uint8_t, 3>& signature, std::size_t size)
{
    // The range ends at size - 1, so the bar's last position is the last address.
    progress.setProgressRange(0, int(size) - 1);
    progress.setProgress(0);
    progress.show();
    progress.setCaption("Membaca Memory AT89S" + hexByte(signature[1]));
    progress.refresh();
}

void finishWalk(ProgressView& progress)
{
    progress.hide();
    progress.setLabelsVisible(true, true, true);
}

} // namespace

ArduinoIsp::Progress progressBar(ProgressView& view, int base, int total)
{
    // shown starts at -1, so the first call always repaints, and later calls repaint only when the
    // whole percentage moves. Example: base 0, total 8191 and 82 bytes done gives 8200/8191 = 1 %,
    // so byte 82 repaints and byte 83 does not.
    return [&view, base, total, shown = -1](std::size_t done, std::size_t) mutable {
        const int position = base + int(done);
        view.setProgress(position);
        // A total of zero or less shows as 100 % rather than dividing by zero.
        const int percent = total > 0 ? position * 100 / total : 100;
        if (percent != shown) {
            shown = percent;
            view.refresh();
        }
    };
}

ArduinoIspStatus beginWithSignature(ArduinoIsp& isp, std::array<std::uint8_t, 3>& signature, ChipModel& model)
{
    auto status = beginArduinoJob(isp);
    if (status == ArduinoIspStatus::Ok)
        status = isp.readSignature(signature);
    // Runs even after a failed job start or signature read, so model is set on every return.
    model = chipModelForSignature(signature).value_or(isp.settings().chip);
    return status;
}

ArduinoIspStatus eraseOverArduino(ArduinoIsp& isp)
{
    auto status = beginArduinoJob(isp);
    if (status == ArduinoIspStatus::Ok)
        status = isp.eraseChip();
    return status == ArduinoIspStatus::Ok ? endArduinoJob(isp) : status;
}

ArduinoIspStatus readMemoryOverArduino(ArduinoIsp& isp, ProgressView& progress, MemoryTableView& table)
{
    std::array<std::uint8_t, 3> signature{};
    ChipModel model{};
    auto status = beginWithSignature(isp, signature, model);
    if (status != ArduinoIspStatus::Ok)
        return status;
    const std::size_t size = codeMemorySize(model);
    progress.setLabelsVisible(false, false, false);
    showWalk(progress, signature, size);
    std::vector<std::uint8_t> memory;
    status = isp.readCode(0, size, memory, progressBar(progress, 0, int(size) - 1));
    finishWalk(progress);
    if (status != ArduinoIspStatus::Ok)
        return status;
    // Rows start at 1, with the address in column 0 and the 16 bytes in columns 1 to 16. For
    // example, address 0x20 fills row 3.
    for (std::size_t address = 0; address < memory.size(); address += RowSize) {
        const int row = int(address / RowSize) + 1;
        table.setCell(row, 0, "   " + hexAddress(int(address)));
        for (int column = 0; column < RowSize; ++column)
            table.setCell(row, column + 1, " " + hexByte(memory[address + std::size_t(column)]));
        table.setRowCount(row + 1);
    }
    table.show();
    return endArduinoJob(isp);
}

ArduinoBlankCheck blankCheckWithProgress(ArduinoIsp& isp, ProgressView& progress)
{
    ArduinoBlankCheck result;
    std::array<std::uint8_t, 3> signature{};
    ChipModel model{};
    result.status = beginWithSignature(isp, signature, model);
    if (result.status != ArduinoIspStatus::Ok)
        return result;
    const std::size_t size = codeMemorySize(model);
    progress.setLabelsVisible(true, false, true);
    showWalk(progress, signature, size);
    std::optional<std::uint32_t> first;
    result.status = isp.findProgrammed(0, size, first, progressBar(progress, 0, int(size) - 1));
    std::uint8_t value = 0xFF;
    if (result.status == ArduinoIspStatus::Ok && first)
        result.status = isp.instruction({0x20, std::uint8_t(*first >> 8), std::uint8_t(*first), 0x00}, value);
    if (result.status == ArduinoIspStatus::Ok)
        result.status = endArduinoJob(isp);
    if (result.status != ArduinoIspStatus::Ok) {
        finishWalk(progress);
        return result;
    }
    result.blank = !first;
    // For a blank chip the shown address is the last one, e.g. 0x1FFF for an 8192-byte memory.
    result.address = first ? int(*first) : int(size) - 1;
    progress.setAddressText("Alamat : " + hexAddress(result.address));
    progress.setReadText("Baca : " + hexByte(value));
    progress.setCaption(result.blank ? "Memory masih Kosong." : "Memory masih terisi Program.");
    progress.refresh();
    // Pauses on the client's clock, so the result stays on screen before the dialog is hidden.
    isp.clock().sleepMs(ResultPauseMs);
    finishWalk(progress);
    return result;
}

} // namespace vesk
