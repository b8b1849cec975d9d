// Every stored fuzz input, seeds and the inputs that once broke a property,
// goes through the same check the fuzzer applies.
#include "asem_check.h"
#include "hex_loader_check.h"
#include "listing_scan_check.h"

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

// Every input of corpus/NAME through the check of target NAME.
void replayCorpus(const char* name, std::string (*check)(std::string_view))
{
    const fs::path folder = fs::path(VESK_FUZZ_CORPUS) / name;
    int inputs = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        ++inputs;
        EXPECT_EQ(check(readAll(entry.path())), "") << entry.path().filename();
    }
    EXPECT_GT(inputs, 0) << "no corpus in " << folder;
}

TEST(FuzzCorpus, AsemInputsKeepTheProperty)
{
    replayCorpus("asem", checkAssembly);
}

TEST(FuzzCorpus, HexLoaderInputsKeepTheProperty)
{
    replayCorpus("hex_loader", checkHexLoad);
}

TEST(FuzzCorpus, ListingScanInputsKeepTheProperty)
{
    replayCorpus("listing_scan", checkListingScan);
}

} // namespace
} // namespace vesk::fuzz
