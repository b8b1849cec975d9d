// libFuzzer entry for the listing scan: any bytes as a listing must keep the
// property checkListingScan states.
#include "listing_scan_check.h"
#include "property.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vesk::fuzz::requireProperty("listing scan", vesk::fuzz::checkListingScan({reinterpret_cast<const char*>(data), size}));
    return 0;
}
