#include "hex_loader.h"

#include "hex_records.h"
#include "image_fit.h"
#include "link/prog51.h"

namespace vesk {

HexLoad loadHexImage(std::string_view text, ImageTable& table, const std::function<bool()>& downloadStart)
{
    table.clear();
    if (text.empty())
        return HexLoad::Empty;
    const auto records = readHexRecords(text);
    if (!records || hasConflictingBytes(*records))
        return HexLoad::ErrorFile;

    int nextRow = 0;
    for (const auto& record : *records) {
        if (record.kind == HexRecord::Kind::End && !downloadStart())
            return HexLoad::Stopped;
        if (record.kind != HexRecord::Kind::Data || record.bytes.empty())
            continue;
        table.setRowCount(nextRow + int(record.bytes.size()));
        int address = record.address;
        for (const auto& byte : record.bytes)
            table.row(nextRow++) = ImageRow{hexAddress(address++), byte, {}};
    }
    return HexLoad::Loaded;
}

} // namespace vesk
