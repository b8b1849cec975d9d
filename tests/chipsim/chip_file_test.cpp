// The simulated chip keeps its code memory in a raw file between runs.
#include "cable_driver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace vesk::test {
namespace {

namespace fs = std::filesystem;

class ChipFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() /
               ("vesk-chip-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        file_ = dir_ / "sim" / "at89s52.bin";
    }
    void TearDown() override { fs::remove_all(dir_); }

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
        fs::remove_all(dir_);
        ModelClock clock;
        SimulatedChip chip(model, clock);
        std::string error;
        ASSERT_TRUE(chip.attachFile(file_, &error)) << error;
        EXPECT_EQ(contents(file_), std::vector<std::uint8_t>(chip.memorySize(), 0xFF));
    }
}

TEST_F(ChipFile, WrongSizedFileIsReplacedByAnErasedOne)
{
    fs::create_directories(file_.parent_path());
    std::ofstream(file_, std::ios::binary) << std::string(4096, '\0');
    ModelClock clock;
    SimulatedChip chip(ChipModel::AT89S52, clock);
    ASSERT_TRUE(chip.attachFile(file_));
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
        rig.waitUs(1000);
        rig.release();
        EXPECT_EQ(contents(file_)[0x1234], 0x5A) << "written back when programming mode ends";
    }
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
    EXPECT_FALSE(chip.attachFile(dir_ / "plain" / "chip.bin", &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace vesk::test
