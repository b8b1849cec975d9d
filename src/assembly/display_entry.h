#pragma once
#include <string>

namespace vesk {

// The display form of an error list entry: "Nomor " + the text before its first
// ':' + ": " + the Indonesian text of what follows that ':'. A raw entry
// N + " : " + M so becomes "Nomor " + N + " : " + TranslateError(" " + M).
std::string displayEntry(const std::string& entry);

} // namespace vesk
