// libFuzzer entry for the HEX loader and the download it starts: any bytes as
// the build buffer must keep the property checkHexLoad states.
#include "hex_loader_check.h"
#include "property.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vesk::fuzz::requireProperty("HEX loader", vesk::fuzz::checkHexLoad({reinterpret_cast<const char*>(data), size}));
    return 0;
}
