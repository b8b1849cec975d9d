#pragma once
#include <QString>

#include <cstdint>
#include <span>

namespace vesk {

// Where "Simpan ke HEX ..." proposes to save a memory read: beside the source file
// the station works on (its name with "-rom.hex"), else in the home folder.
QString proposedMemoryHexPath(const QString& sourceFile);

// Writes bytes placed from address 0000H as an Intel HEX file: records of 16 data
// bytes and the end record, rows of only FFH (erased) left out unless
// keepErasedRows. The file is replaced whole or not at all. False, with the reason,
// when it cannot be written.
bool writeMemoryHex(const QString& path, std::span<const std::uint8_t> bytes, bool keepErasedRows, QString* reason);

} // namespace vesk
