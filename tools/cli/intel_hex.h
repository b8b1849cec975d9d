#pragma once
#include <cstdint>
#include <ostream>
#include <vector>

// Writes bytes from address 0 as Intel HEX: 16 data bytes a record, upper-case
// digits, ending with the end record.
void writeIntelHex(std::ostream& out, const std::vector<std::uint8_t>& bytes);
