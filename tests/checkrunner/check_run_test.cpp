// The check window's run (failure lines, summary) and the images it works on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../firmware_reset.h"
#include "../folder_snapshot.h"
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

// A check run's images: what the checks do never reaches the user's folder, and the run starts
// as it is asked to, from fresh images or from those the program loaded.
class CheckRunImagesTest : public FirmwareTest {
protected:
    void SetUp() override
    {
        FirmwareTest::SetUp();
        ASSERT_TRUE(HAL_SetImageDirectory(user.path.c_str()));
        variable.UI_BRAND = 4;
        FirmwarePowerCycle();
        before = SnapshotOf(user.path);
        ASSERT_EQ(before.size(), 7u);  // the folder, three images and their locks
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
        EXTEEPROM_Open();
        EXPECT_EQ(EXTEEPROM_IOB2741_buffer[13], 4) << "what the run wrote, read again";
        variable.UI_BRAND = 1;
        VARIABLE_FactoryReset(1);
        EXTEEPROM_WriteBoth(0x7F10, scribble, sizeof scribble);
    }

    std::string UsersImage() const { return before.at("EEPROM1.img").bytes; }

    TempFolder user{"orvo-user"};
    FolderSnapshot before;
};

TEST_F(CheckRunImagesTest, TheRunWorksOnImagesInMemoryAndLeavesTheFolderAsItWas)
{
    const struct {
        StartingImages start;
        bool startsAsTheUsers;  // else erased
    } kCases[] = {{StartingImages::AsLoaded, true}, {StartingImages::Fresh, false}};
    for (const auto& run : kCases) {
        SCOPED_TRACE(run.startsAsTheUsers ? "as loaded" : "fresh");
        {
            const CheckRunImages images(run.start);
            EXTEEPROM_Open();
            const std::string atStart(EXTEEPROM_buffer1, EXTEEPROM_buffer1 + EXTEEPROM_SIZE);
            EXPECT_EQ(atStart, run.startsAsTheUsers ? UsersImage() : std::string(EXTEEPROM_SIZE, '\xFF'));
            FirmwarePowerCycle();  // a fresh image gets its settings table
            Scribble();
        }

        EXPECT_EQ(HAL_ImageDirectory(), user.path.string());
        EXPECT_EQ(ChangesSince(before, user.path), std::vector<std::string>{});
        EXPECT_EQ(TakeReports(), std::vector<std::string>{});

        // The next power-up reads the user's images, not what the run left in memory.
        EXTEEPROM_Open();
        EXPECT_EQ(std::string(EXTEEPROM_buffer1, EXTEEPROM_buffer1 + EXTEEPROM_SIZE), UsersImage());
        EXTEEPROM_Close();
        before = SnapshotOf(user.path);
    }
}
