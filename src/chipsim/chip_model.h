#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace vesk {

enum class ChipModel { AT89S51, AT89S52 };

std::string chipModelName(ChipModel model); // "AT89S51" / "AT89S52"

// Code memory size: 4 KB on the AT89S51, 8 KB on the AT89S52.
std::size_t codeMemorySize(ChipModel model);

// The signature byte that Read Signature Byte returns for an address (only a12..a7 count,
// the low bits are don't-care): 000H 1EH (Atmel), 100H 51H / 52H, 200H 06H, else FFH.
std::uint8_t signatureByte(ChipModel model, std::uint16_t address);

} // namespace vesk
