/*
 * Loads HEX text into the image table in two stages. readHexRecords and hasConflictingBytes check
 * the whole text first; only then does each data byte become one row. An end record seen after any
 * rows makes downloadStart run once, after the loop.
 */
#include "hex_loader.h"

#include "hex_records.h"
#include "image_fit.h"
#include "link/prog51.h"

#include <algorithm>

namespace vesk {

HexLoad loadHexImage(std::string_view text, ImageTable& table, const std::function<bool()>& downloadStart)
{
    // The table is cleared first, so Empty, ErrorFile and NoData all leave one blank row.
    table.clear();
    if (text.empty())
        return HexLoad::Empty;
    const auto records = readHexRecords(text);
    if (!records || hasConflictingBytes(*records))
        return HexLoad::ErrorFile;
    if (std::none_of(records->begin(), records->end(), [](const HexRecord& record) { return !record.bytes.empty(); }))
        return HexLoad::NoData;

    int nextRow = 0;
    bool endAfterData = false;
    for (const auto& record : *records) {
        // An end record before any data does not count; one after data counts even if more data
        // follows it.
        if (record.kind == HexRecord::Kind::End && nextRow > 0)
            endAfterData = true;
        if (record.kind != HexRecord::Kind::Data || record.bytes.empty())
            continue;
        table.setRowCount(nextRow + int(record.bytes.size()));
        for (std::size_t i = 0; i < record.bytes.size(); ++i)
            table.row(nextRow++) = ImageRow{hexAddress(record.address + int(i)), std::string(record.digits.substr(2 * i, 2)), {}};
    }
    // One start for the whole image, so the fit check and the pages see every row.
    if (endAfterData && !downloadStart())
        return HexLoad::Stopped;
    return HexLoad::Loaded;
}

} // namespace vesk
