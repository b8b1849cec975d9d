/*
 * Carries out the hand-started chip services over any Programmer. Each service opens a
 * ProgrammerJob, enters programming mode and reports NoAnswer if that fails. The memory walks then
 * read the signature to choose the last address, set up the progress view in startWalk and feed
 * page reads through walkMemory's callbacks. The job is closed before finishWalk tears the view
 * down.
 */
#include "chip_services.h"

#include "prog51.h"

#include <array>
#include <functional>
#include <utility>

namespace vesk {

namespace {

// Keys are the signature byte as hex text, as readSignatureReply gives it; lookup is a linear
// match.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> SignatureTable = {{
    {"51", "AT89S51"}, {"52", "AT89S52"}, {"53", "AT89S53"}, {"82", "AT89S8252"}, {"83", "AT89S8253"}}};

constexpr Programmer::Instruction ReadSignatureInstruction = {0x28, 0x01, 0x00, 0x00};
constexpr Programmer::Instruction ChipEraseInstruction = {0xAC, 0x80, 0x00, 0x00};
constexpr int PageSize = Programmer::PageSize;
constexpr int RowSize = 16;
constexpr int ResultPauseMs = 3000;
constexpr int AfterEraseMs = 200;
// The erase instruction cycle of the data sheet; the target is let go after the first part.
constexpr int EraseSettleMs = 100;
constexpr int EraseTimeMs = 500;

struct MemoryWalk {
    std::function<void(int address)> rowStarts;
    // Handles one byte read; false stops the walk.
    std::function<bool(int address, const std::string& byte)> byteRead;
    std::function<void()> rowEnds;
};

// Reads pages from address 0 up to lastAddress, and hands the bytes on as 16 rows of
// 16 bytes a page.
void walkMemory(Programmer& programmer, int lastAddress, const MemoryWalk& walk)
{
    Programmer::Page page;
    // A page is read only at offset 0, and the following bytes come from that buffer. A row starts
    // at each offset that is a multiple of 16 and ends at an offset of 15 mod 16 or at
    // lastAddress, so a short last row still gets rowEnds. A false from byteRead stops the walk
    // with no rowEnds.
    for (int address = 0; address <= lastAddress; ++address) {
        const int offset = address % PageSize;
        if (offset == 0)
            programmer.readPage(address / PageSize, page);
        if (offset % RowSize == 0 && walk.rowStarts)
            walk.rowStarts(address);
        if (!walk.byteRead(address, hexByte(page[offset])))
            return;
        if ((offset % RowSize == RowSize - 1 || address == lastAddress) && walk.rowEnds)
            walk.rowEnds();
    }
}

} // namespace

std::string chipTypeForReply(std::string_view reply)
{
    for (const auto& [signature, type] : SignatureTable) {
        if (signature == reply)
            return std::string(type);
    }
    return {};
}

int codeSizeForReply(std::string_view reply)
{
    // Only the 51 and 52 replies have a size: 0x1000 is 4096 bytes and 0x2000 is 8192. Every other
    // reply gives 0.
    if (reply == "51")
        return 0x1000;
    if (reply == "52")
        return 0x2000;
    return 0;
}

int lastAddressForReply(std::string_view reply)
{
    const int size = codeSizeForReply(reply);
    // For 0x2000 the last address is 0x1FFF; an unknown reply gives 0, so a walk then covers
    // address 0 only.
    return size ? size - 1 : 0;
}

std::string readSignatureReply(Programmer& programmer)
{
    return hexByte(programmer.instruction(ReadSignatureInstruction));
}

void eraseCodeMemory(Programmer& programmer)
{
    programmer.instruction(ChipEraseInstruction);
    // The wait is split around release: 100 ms with the target held, then the remaining 400 ms
    // with it let go, 500 ms in all.
    programmer.clock().sleepMs(EraseSettleMs);
    programmer.release();
    programmer.clock().sleepMs(EraseTimeMs - EraseSettleMs);
}

ChipIdentity identifyChip(Programmer& programmer)
{
    ChipIdentity identity;
    ProgrammerJob job(programmer);
    // When the chip does not echo, identity keeps its NoAnswer outcome and empty texts.
    if (!programmer.enterProgrammingMode())
        return identity;
    identity.reply = readSignatureReply(programmer);
    identity.chipType = chipTypeForReply(identity.reply);
    identity.outcome = ServiceOutcome::Done;
    return identity;
}

ServiceOutcome eraseChip(Programmer& programmer)
{
    ProgrammerJob job(programmer);
    if (!programmer.enterProgrammingMode())
        return ServiceOutcome::NoAnswer;
    eraseCodeMemory(programmer);
    programmer.clock().sleepMs(AfterEraseMs);
    return ServiceOutcome::Done;
}

namespace {

// The shared opening of the memory walks: signature, progress range, caption.
int startWalk(Programmer& programmer, ProgressView& progress)
{
    const std::string reply = readSignatureReply(programmer);
    const int lastAddress = lastAddressForReply(reply);
    progress.setProgressRange(0, lastAddress);
    progress.setProgress(0);
    progress.show();
    progress.setCaption("Membaca Memory AT89S" + reply);
    progress.refresh();
    return lastAddress;
}

void finishWalk(ProgressView& progress)
{
    progress.hide();
    progress.setLabelsVisible(true, true, true);
}

} // namespace

ServiceOutcome readMemory(Programmer& programmer, ProgressView& progress, MemoryTableView& table)
{
    {
        // The inner scope closes the job, and so the port, before the progress view is hidden and
        // the table is shown.
        ProgrammerJob job(programmer);
        if (!programmer.enterProgrammingMode())
            return ServiceOutcome::NoAnswer;
        progress.setLabelsVisible(false, false, false);
        const int lastAddress = startWalk(programmer, progress);

        // Data rows start at grid row 1, with the address in column 0 and each byte in column
        // address % 16 + 1. Each finished row raises the row count, so after the first 16 bytes
        // the table has 2 rows.
        int gridRow = 1;
        walkMemory(programmer, lastAddress,
                   {[&](int address) { table.setCell(gridRow, 0, "   " + hexAddress(address)); },
                    [&](int address, const std::string& byte) {
                        table.setCell(gridRow, address % RowSize + 1, " " + byte);
                        progress.setProgress(address);
                        return true;
                    },
                    [&] { table.setRowCount(++gridRow); }});
    }
    finishWalk(progress);
    table.show();
    return ServiceOutcome::Done;
}

BlankCheckResult blankCheck(Programmer& programmer, ProgressView& progress)
{
    BlankCheckResult result;
    {
        ProgrammerJob job(programmer);
        if (!programmer.enterProgrammingMode())
            return result;
        progress.setLabelsVisible(true, false, true);
        const int lastAddress = startWalk(programmer, progress);

        // blank starts true and is cleared at the first byte that is not FF, which also ends the
        // walk. address then holds that byte's address, or otherwise the last address read.
        result.outcome = ServiceOutcome::Done;
        result.blank = true;
        walkMemory(programmer, lastAddress, {nullptr, [&](int address, const std::string& byte) {
                                                 result.address = address;
                                                 progress.setAddressText(std::string(AddressPrefix) + hexAddress(address));
                                                 progress.setReadText("Baca : " + byte);
                                                 progress.refresh();
                                                 progress.setProgress(address);
                                                 if (byte == "FF")
                                                     return true;
                                                 result.blank = false;
                                                 return false;
                                             },
                                             nullptr});
    }
    progress.setCaption(std::string(blankCheckText(result.blank)));
    progress.refresh();
    // The result caption stays up for 3 seconds after the port has been closed, then finishWalk
    // restores the labels.
    programmer.clock().sleepMs(ResultPauseMs);
    finishWalk(progress);
    return result;
}

} // namespace vesk
