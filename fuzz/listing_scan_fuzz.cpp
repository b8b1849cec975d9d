// libFuzzer entry for the listing scan: any bytes as a listing must keep the
// property checkListingScan states.
#include "listing_scan_check.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string problem = vesk::fuzz::checkListingScan({reinterpret_cast<const char*>(data), size});
    if (!problem.empty()) {
        std::fprintf(stderr, "listing scan property broken: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
