#include "hex_loader.h"

#include "hex_records.h"
#include "image_fit.h"
#include "link/prog51.h"

#include <algorithm>

namespace vesk {

HexLoad loadHexImage(std::string_view text, ImageTable& table, const std::function<bool()>& downloadStart)
{
    table.clear();
    if (text.empty())
        return HexLoad::Empty;
    const auto records = readHexRecords(text);
    if (!records || hasConflictingBytes(*records))
        return HexLoad::ErrorFile;
    if (std::none_of(records->begin(), records->end(), [](const HexRecord& record) { return !record.bytes.empty(); }))
        return HexLoad::NoData;

    int nextRow = 0;
    bool started = false;
    for (const auto& record : *records) {
        if (record.kind == HexRecord::Kind::End && !started && nextRow > 0) {
            if (!downloadStart())
                return HexLoad::Stopped;
            started = true;
        }
        if (record.kind != HexRecord::Kind::Data || record.bytes.empty())
            continue;
        table.setRowCount(nextRow + int(record.bytes.size()));
        for (std::size_t i = 0; i < record.bytes.size(); ++i)
            table.row(nextRow++) = ImageRow{hexAddress(record.address + int(i)), std::string(record.digits.substr(2 * i, 2)), {}};
    }
    return HexLoad::Loaded;
}

} // namespace vesk
