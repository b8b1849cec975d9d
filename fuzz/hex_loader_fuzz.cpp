// libFuzzer entry for the HEX loader and the download it starts: any bytes as
// the build buffer must keep the property checkHexLoad states.
#include "hex_loader_check.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string problem = vesk::fuzz::checkHexLoad({reinterpret_cast<const char*>(data), size});
    if (!problem.empty()) {
        std::fprintf(stderr, "HEX loader property broken: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
