// libFuzzer entry for the assembler: any bytes as a source (and an include
// file after the first NUL) must keep the property checkAssembly states.
#include "asem_check.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string problem = vesk::fuzz::checkAssembly({reinterpret_cast<const char*>(data), size});
    if (!problem.empty()) {
        std::fprintf(stderr, "asem property broken: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
