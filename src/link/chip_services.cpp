#include "chip_services.h"

#include <array>
#include <functional>
#include <utility>

namespace vesk {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 5> SignatureTable = {{
    {"51", "AT89S51"}, {"52", "AT89S52"}, {"53", "AT89S53"}, {"82", "AT89S8252"}, {"83", "AT89S8253"}}};

constexpr int PageSize = 256;
constexpr int RowSize = 16;
constexpr int ResultPauseMs = 3000;
constexpr int AfterEraseMs = 200;

std::string readSignature(Prog51& link)
{
    link.SendBits("00101000");
    link.SendBits("00000001");
    link.SendBits("00000000");
    return link.ReceiveHexByte();
}

void endOperation(Prog51& link)
{
    link.Release();
    link.PortClose();
}

// Starts an operation: port open and programming mode. On no answer the target
// is let go and the port closed again.
bool beginOperation(Prog51& link)
{
    link.PortOpen();
    if (link.ProgramEnable())
        return true;
    endOperation(link);
    return false;
}

struct MemoryWalk {
    std::function<void(int address)> rowStarts;
    // Handles one received byte; false stops the walk.
    std::function<bool(int address, const std::string& byte)> byteRead;
    std::function<void()> rowEnds;
};

// Page-mode reads from address 0 up to lastAddress, as 16 rows of 16 bytes a page.
void walkMemory(Prog51& link, int lastAddress, const MemoryWalk& walk)
{
    int address = 0;
    for (int page = 0;; ++page) {
        link.SendBits("00110000");
        link.SendHexByte(hexByte(page));
        for (int row = 0; row < PageSize / RowSize; ++row) {
            if (walk.rowStarts)
                walk.rowStarts(address);
            bool last = false;
            for (int column = 0; column < RowSize && !last; ++column) {
                if (!walk.byteRead(address, link.ReceiveHexByte()))
                    return;
                last = address == lastAddress;
                if (!last)
                    ++address;
            }
            if (walk.rowEnds)
                walk.rowEnds();
            if (last)
                return;
        }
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

int lastAddressForReply(std::string_view reply)
{
    if (reply == "51")
        return 0x0FFF;
    if (reply == "52")
        return 0x1FFF;
    return 0;
}

ChipIdentity identifyChip(Prog51& link)
{
    ChipIdentity identity;
    if (!beginOperation(link))
        return identity;
    identity.reply = readSignature(link);
    identity.chipType = chipTypeForReply(identity.reply);
    identity.outcome = ServiceOutcome::Done;
    endOperation(link);
    return identity;
}

ServiceOutcome eraseChip(Prog51& link)
{
    if (!beginOperation(link))
        return ServiceOutcome::NoAnswer;
    link.ChipErase();
    link.clock().sleepMs(AfterEraseMs);
    link.PortClose();
    return ServiceOutcome::Done;
}

namespace {

// The shared opening of the memory walks: signature, progress range, caption.
int startWalk(Prog51& link, ProgressView& progress)
{
    const std::string reply = readSignature(link);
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

ServiceOutcome readMemory(Prog51& link, ProgressView& progress, MemoryTableView& table)
{
    if (!beginOperation(link))
        return ServiceOutcome::NoAnswer;
    progress.setLabelsVisible(false, false, false);
    const int lastAddress = startWalk(link, progress);

    int gridRow = 1;
    walkMemory(link, lastAddress,
               {[&](int address) { table.setCell(gridRow, 0, "   " + hexAddress(address)); },
                [&](int address, const std::string& byte) {
                    table.setCell(gridRow, address % RowSize + 1, " " + byte);
                    progress.setProgress(address);
                    return true;
                },
                [&] { table.setRowCount(++gridRow); }});

    finishWalk(progress);
    table.show();
    endOperation(link);
    return ServiceOutcome::Done;
}

BlankCheckResult blankCheck(Prog51& link, ProgressView& progress)
{
    BlankCheckResult result;
    if (!beginOperation(link))
        return result;
    progress.setLabelsVisible(true, false, true);
    const int lastAddress = startWalk(link, progress);

    result.outcome = ServiceOutcome::Done;
    result.blank = true;
    walkMemory(link, lastAddress, {nullptr, [&](int address, const std::string& byte) {
                                       result.address = address;
                                       progress.setAddressText("Alamat : " + hexAddress(address));
                                       progress.setReadText("Baca : " + byte);
                                       progress.refresh();
                                       progress.setProgress(address);
                                       if (byte == "FF")
                                           return true;
                                       result.blank = false;
                                       return false;
                                   },
                                   nullptr});

    if (result.blank) {
        endOperation(link);
        progress.setCaption("Memory masih Kosong.");
        progress.refresh();
        link.clock().sleepMs(ResultPauseMs);
    } else {
        progress.setCaption("Memory masih terisi Program.");
        progress.refresh();
        link.clock().sleepMs(ResultPauseMs);
    }
    finishWalk(progress);
    if (!result.blank)
        endOperation(link);
    return result;
}

} // namespace vesk
