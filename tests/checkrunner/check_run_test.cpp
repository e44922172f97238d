// The check window's run (failure lines, summary) and the images kept over it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../temp_folder.h"
#include "CheckRun.h"
#include "FirmwarePowerCycle.h"
#include "ImageBackup.h"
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

// What the checks write into the images, in memory or on disk, is gone after the restore; the
// next power-up finds the images as they were before the run.
TEST(ImageBackup, PutsTheImagesBackOverWhateverARunLeft)
{
    TempFolder temp{"orvo-backup"};
    ASSERT_TRUE(HAL_SetImageDirectory(temp.path.c_str()));
    SYSTEM_powered = 0;
    FirmwarePowerCycle();
    const std::vector<char> bank1 = Contents(temp.path / "EEPROM1.img");
    const std::vector<char> bank2 = Contents(temp.path / "EEPROM2.img");
    const std::vector<char> board = Contents(temp.path / "EEPROMIOB2741.img");
    ASSERT_EQ(bank1.size(), 32768u);

    const ImageBackup backup = ImageBackup::Take();
    EXTEEPROM_Open();
    const uint8_t scribble[4] = {1, 2, 3, 4};
    EXTEEPROM_WriteBoth(0x100, scribble, sizeof scribble);
    EXTEEPROM_IOB2741_Write(10, scribble, sizeof scribble);
    EXTEEPROM_Close();
    ASSERT_NE(Contents(temp.path / "EEPROM1.img"), bank1);
    EXTEEPROM_Open();  // a run that ends with the images loaded and changed in memory
    EXTEEPROM_WriteBoth(0x200, scribble, sizeof scribble);

    backup.Restore();

    EXPECT_EQ(Contents(temp.path / "EEPROM1.img"), bank1);
    EXPECT_EQ(Contents(temp.path / "EEPROM2.img"), bank2);
    EXPECT_EQ(Contents(temp.path / "EEPROMIOB2741.img"), board);
    COMMUNICATION_Exit();
    HAL_SetImageDirectory("");
    HAL_Reset();
}
