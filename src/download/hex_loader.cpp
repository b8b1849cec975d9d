#include "hex_loader.h"

#include "hex_records.h"
#include "link/prog51.h"

namespace vesk {

HexLoad loadHexImage(std::string_view text, ImageTable& table, const std::function<bool()>& downloadStart)
{
    table.clear();
    if (text.empty())
        return HexLoad::Empty;
    const auto records = readHexRecords(text);
    if (!records)
        return HexLoad::ErrorFile;

    int nextRow = 0;
    for (const auto& record : *records) {
        if (record.kind == HexRecord::Kind::End && !downloadStart())
            return HexLoad::Stopped;
        if (record.kind != HexRecord::Kind::Data || record.bytes.empty())
            continue;
        table.setRowCount(nextRow + int(record.bytes.size()));
        for (std::size_t i = 0; i < record.bytes.size(); ++i)
            table.row(nextRow++) = ImageRow{hexAddress(record.address + int(i)), std::string(record.digits.substr(2 * i, 2)), {}};
    }
    return HexLoad::Loaded;
}

} // namespace vesk
