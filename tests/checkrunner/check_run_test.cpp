// The check window's run (failure lines, summary) and the images it works on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "../firmware_reset.h"
#include "../temp_folder.h"
#include "CheckRun.h"
#include "CheckRunImages.h"
#include "FirmwarePowerCycle.h"
#include "core/system.h"
#include "firmware.h"

namespace {

// Two passed conditions and the given number of failed ones.
class CountingCheck final : public Test {
public:
    explicit CountingCheck(int failures) : Test("CountingCheck"), failures(failures) {}
    void Execute(TestResult& result) override
    {
        CHECK(true);
        CHECK_EQUAL(2, 2);
        for (int i = 0; i < failures; ++i) {
            CHECK_EQUAL(5, 7);
        }
    }

private:
    int failures;
};

std::vector<std::string> SummaryOf(int failures)
{
    TestList::Reset();
    CountingCheck check(failures);
    CheckRun run;
    while (TestList::RunNext(run)) {
    }
    TestList::Reset();
    return run.SummaryLines();
}

std::vector<char> Contents(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Each file of the folder by name, with what it holds.
std::map<std::string, std::vector<char>> FolderContents(const std::filesystem::path& folder)
{
    std::map<std::string, std::vector<char>> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        contents[entry.path().filename().string()] = Contents(entry.path());
    }
    return contents;
}

}  // namespace

TEST(CheckRun, SummarisesPassedConditionsAndFailures)
{
    EXPECT_EQ(SummaryOf(0), (std::vector<std::string>{"", "There were 2 successful tests", "There were no test failures"}));
    EXPECT_EQ(SummaryOf(1), (std::vector<std::string>{"", "There were 2 successful tests", "There were 1 failures"}));
    EXPECT_EQ(CheckRun().SummaryLines(), (std::vector<std::string>{"", "There were no test failures"}));
}

TEST(CheckRun, HandsEachFailureLineOver)
{
    TestList::Reset();
    CountingCheck check(2);
    CheckRun run;
    std::vector<std::wstring> lines;
    run.onFailureLine = [&lines](const std::wstring& line) { lines.push_back(line); };
    TestList::RunNext(run);
    TestList::Reset();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind(L"Test \"CountingCheck\" failed: \"expected: 7, but was: 5\"  line ", 0), 0u);
    EXPECT_EQ(run.GetFailureCount(), 2);
}

// A check run's images: what the checks do to the images never reaches the user's folder.
class CheckRunImagesTest : public FirmwareTest {
protected:
    void SetUp() override
    {
        FirmwareTest::SetUp();
        ASSERT_TRUE(HAL_SetImageDirectory(user.path.c_str()));
        variable.UI_BRAND = 4;
        FirmwarePowerCycle();
        before = FolderContents(user.path);
        ASSERT_EQ(before.size(), 6u);  // three images and their locks
        TakeReports();
    }

    void TearDown() override
    {
        HAL_SetImageDirectory("");
        FirmwareTest::TearDown();
    }

    // What checks do: write the images and read them again, replace the settings with another
    // brand's (which keeps a copy aside), and end with the images loaded and changed.
    static void Scribble()
    {
        const uint8_t scribble[4] = {1, 2, 3, 4};
        EXTEEPROM_Open();
        EXTEEPROM_WriteBoth(0x7F00, scribble, sizeof scribble);
        EXTEEPROM_IOB2741_Write(10, scribble, sizeof scribble);
        EXTEEPROM_Close();
        variable.UI_BRAND = 1;
        VARIABLE_FactoryReset(1);
        EXTEEPROM_WriteBoth(0x7F10, scribble, sizeof scribble);
    }

    TempFolder user{"orvo-user"};
    std::map<std::string, std::vector<char>> before;
};

TEST_F(CheckRunImagesTest, TheRunWorksOnCopiesInAFolderOfItsOwn)
{
    std::string runFolder;
    {
        const CheckRunImages images;
        runFolder = HAL_ImageDirectory();
        ASSERT_NE(runFolder, user.path.string());
        EXPECT_EQ(FolderContents(runFolder).at("EEPROM1.img"), before.at("EEPROM1.img"));
        Scribble();
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(runFolder) / "EEPROM1.img.other-brand"));
    }

    EXPECT_EQ(HAL_ImageDirectory(), user.path.string());
    EXPECT_FALSE(std::filesystem::exists(runFolder));
    EXPECT_EQ(FolderContents(user.path), before);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{});

    // The next power-up reads the user's images, not what the run left in memory.
    EXTEEPROM_Open();
    EXPECT_EQ(std::vector<char>(EXTEEPROM_buffer1, EXTEEPROM_buffer1 + EXTEEPROM_SIZE), before.at("EEPROM1.img"));
}

TEST_F(CheckRunImagesTest, WithoutAFolderOfItsOwnTheRunPutsTheUsersImagesBack)
{
    const char* const saved = std::getenv("TMPDIR");
    const std::string tmpdir = saved != nullptr ? saved : "";
    ::setenv("TMPDIR", (user.path / "missing").c_str(), 1);
    {
        const CheckRunImages images;
        EXPECT_EQ(HAL_ImageDirectory(), user.path.string());
        Scribble();
    }
    saved != nullptr ? ::setenv("TMPDIR", tmpdir.c_str(), 1) : ::unsetenv("TMPDIR");

    const std::vector<std::string> reports = TakeReports();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports[0].rfind("message No folder for the check run's images (", 0), 0u) << reports[0];
    std::map<std::string, std::vector<char>> after = FolderContents(user.path);
    EXPECT_EQ(after.erase("EEPROM1.img.other-brand"), 1u) << "the run's own copy, in the user's folder";
    EXPECT_EQ(after, before);
}
