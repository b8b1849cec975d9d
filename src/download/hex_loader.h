#pragma once
#include "image_table.h"

#include <functional>
#include <string_view>

namespace vesk {

enum class HexLoad {
    Empty,     // no text: the table is emptied and nothing else happens
    ErrorFile, // the text is not a sound HEX file, or gives one address two different
               // bytes: "Error File", the chip is not touched
    NoData,    // a sound HEX file without a single data byte: NoDataText, the chip is not touched
    Stopped,   // a download start got no answer from the chip: loading ended there
    Loaded,    // every record read: the hand-over follows
};

// What the user is told when a HEX file holds nothing to program.
inline constexpr const char* NoDataText = "File HEX tidak berisi data.";

// The loader behind "Program ke MCU": empties the table, then turns every data byte
// of the HEX text into a row (address "%0.4X", data text as it stands) in text
// order. Once every row is loaded, and if an end record follows loaded rows, it
// runs downloadStart once with the whole image (records after the first end record
// count too), so one download erases the chip once. A start that returns false
// gives Stopped. Nothing is loaded and no start runs unless the whole text
// checks out first and holds data.
HexLoad loadHexImage(std::string_view text, ImageTable& table, const std::function<bool()>& downloadStart);

} // namespace vesk
