// Every stored fuzz input, seeds and the inputs that once broke a property,
// goes through the same check the fuzzer applies.
#include "asem_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vesk::fuzz {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(FuzzCorpus, AsemInputsKeepTheProperty)
{
    const fs::path folder = fs::path(VESK_FUZZ_CORPUS) / "asem";
    int inputs = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        ++inputs;
        EXPECT_EQ(checkAssembly(readAll(entry.path())), "") << entry.path().filename();
    }
    EXPECT_GT(inputs, 0) << "no corpus in " << folder;
}

} // namespace
} // namespace vesk::fuzz
