// The simulated chip keeps its code memory in a raw file between runs.
#include "cable_driver.h"

#include <gtest/gtest.h>

#include "chipsim/memory_image_file.h"

#include <fstream>
#include <iterator>
#include <thread>

namespace vesk::test {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary directory, named after the test, and the directory is emptied
// both before and after the test so leftovers from an earlier run cannot change the result.
class ChipFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() /
               ("vesk-chip-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        // The file sits in a sim subdirectory that SetUp does not create, so attachFile has to
        // create the directories itself.
        file_ = dir_ / "sim" / "at89s52.bin";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Reads the whole file as raw bytes; a file that cannot be opened gives an empty vector.
    static std::vector<std::uint8_t> contents(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(ChipFile, MissingFileIsCreatedErased)
{
    for (auto model : {ChipModel::AT89S51, ChipModel::AT89S52}) {
        // Removed on each pass so that the second model also starts with no file on disk.
        fs::remove_all(dir_);
        ModelClock clock;
        SimulatedChip chip(model, clock);
        std::string error;
        ASSERT_TRUE(chip.attachFile(file_, &error)) << error;
        // The new file holds memorySize() bytes, all FFH, matching an erased chip of that model.
        EXPECT_EQ(contents(file_), std::vector<std::uint8_t>(chip.memorySize(), 0xFF));
    }
}

TEST_F(ChipFile, WrongSizedFileIsReplacedByAnErasedOne)
{
    fs::create_directories(file_.parent_path());
    // 4096 zero bytes is the wrong size for the 8192-byte AT89S52.
    std::ofstream(file_, std::ios::binary) << std::string(4096, '\0');
    ModelClock clock;
    SimulatedChip chip(ChipModel::AT89S52, clock);
    ASSERT_TRUE(chip.attachFile(file_));
    // The zeros are not kept: memory and file both become 8192 bytes of FFH.
    EXPECT_EQ(chip.memory(), std::vector<std::uint8_t>(8192, 0xFF));
    EXPECT_EQ(fs::file_size(file_), 8192u);
}

TEST_F(ChipFile, ProgramSurvivesANewChipObject)
{
    {
        CableRig rig;
        ASSERT_TRUE(rig.chip.attachFile(file_));
        ASSERT_TRUE(rig.begin());
        rig.writeByte(0x1234, 0x5A);
        // 1000 us covers the byte write cycle before the release.
        rig.waitUs(1000);
        rig.release();
        // The written byte reaches the file on release, without waiting for the chip object to be
        // destroyed.
        EXPECT_EQ(contents(file_)[0x1234], 0x5A) << "written back when programming mode ends";
    }
    // This second chip object is made after the rig's scope has ended, so it can only see what was
    // saved to the file.
    ModelClock clock;
    SimulatedChip chip(ChipModel::AT89S52, clock);
    ASSERT_TRUE(chip.attachFile(file_));
    EXPECT_EQ(chip.memory()[0x1234], 0x5A);
    EXPECT_EQ(chip.memory()[0x1235], 0xFF);
}

TEST_F(ChipFile, EraseIsWrittenBackAtOnceAndPokesOnDestruction)
{
    CableRig rig;
    ASSERT_TRUE(rig.chip.attachFile(file_));
    rig.chip.setMemory(0x10, 0x00);
    ASSERT_TRUE(rig.begin());
    rig.instruction(0xAC, 0x80, 0x00);
    EXPECT_EQ(contents(file_)[0x10], 0xFF);
    {
        ModelClock clock;
        SimulatedChip chip(ChipModel::AT89S52, clock);
        ASSERT_TRUE(chip.attachFile(file_));
        // This setMemory is saved only when the inner chip object goes out of scope at the closing
        // brace.
        chip.setMemory(0x20, 0x42);
    }
    EXPECT_EQ(contents(file_)[0x20], 0x42);
}

TEST_F(ChipFile, UnwritablePlaceIsReported)
{
    fs::create_directories(dir_);
    std::ofstream(dir_ / "plain") << "x";
    ModelClock clock;
    SimulatedChip chip(ChipModel::AT89S52, clock);
    std::string error;
    // The parent path is a regular file, so the directory for the chip file cannot be created and
    // attachFile fails with an error text.
    EXPECT_FALSE(chip.attachFile(dir_ / "plain" / "chip.bin", &error));
    EXPECT_FALSE(error.empty());
}

// Two programs on one root save the same chip file: every save lands whole and
// none fails because the other took its temporary away.
TEST_F(ChipFile, ConcurrentSavesEachLandWhole)
{
    fs::create_directories(file_.parent_path());
    const std::vector<std::uint8_t> images[] = {std::vector<std::uint8_t>(8192, 0x11),
                                                std::vector<std::uint8_t>(8192, 0x22)};
    int failures[2] = {0, 0};
    std::vector<std::thread> savers;
    for (int i = 0; i < 2; ++i) {
        savers.emplace_back([&, i] {
            // 200 rounds per thread; each failed saveImage is counted.
            for (int round = 0; round < 200; ++round)
                failures[i] += saveImage(file_, images[i], nullptr) ? 0 : 1;
        });
    }
    for (auto& saver : savers)
        saver.join();
    EXPECT_EQ(failures[0] + failures[1], 0);
    const auto saved = contents(file_);
    // The final file must equal one of the two images exactly, with no mix of 11H and 22H bytes.
    EXPECT_TRUE(saved == images[0] || saved == images[1]);
    // Only the chip file itself remains in the directory.
    EXPECT_EQ(std::distance(fs::directory_iterator(file_.parent_path()), fs::directory_iterator()), 1)
        << "no temporary left behind";
}

} // namespace
} // namespace vesk::test
