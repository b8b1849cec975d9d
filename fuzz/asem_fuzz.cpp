// libFuzzer entry for the assembler: any bytes as a source (and an include
// file after the first NUL) must keep the property checkAssembly states.
#include "asem_check.h"
#include "property.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vesk::fuzz::requireProperty("asem", vesk::fuzz::checkAssembly({reinterpret_cast<const char*>(data), size}));
    return 0;
}
