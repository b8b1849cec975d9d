/*
 * Answers the per-model facts the simulator needs: the chip name, the code memory size, and the
 * byte returned for a signature address.
 */
#include "chip_model.h"

namespace vesk {

std::string chipModelName(ChipModel model)
{
    return model == ChipModel::AT89S51 ? "AT89S51" : "AT89S52";
}

std::size_t codeMemorySize(ChipModel model)
{
    return model == ChipModel::AT89S51 ? 4096 : 8192;
}

std::uint8_t signatureByte(ChipModel model, std::uint16_t address)
{
    // The 0x1F80 mask keeps a12..a7, so 0x17F masks to 0x100 and returns the model byte, while
    // 0x080 stays 0x080 and returns FFH.
    switch (address & 0x1F80) {
    case 0x000:
        return 0x1E;
    case 0x100:
        return model == ChipModel::AT89S51 ? 0x51 : 0x52;
    case 0x200:
        return 0x06;
    default:
        return 0xFF;
    }
}

} // namespace vesk
