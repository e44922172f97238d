// The alert check module run on its own: its count, its order, the assertion switch and the
// empty log header it leaves in the image files, also over images that held a log.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../temp_folder.h"
#include "CheckLog.h"
#include "CheckModules.h"
#include "Test.h"
#include "core/alert/alert.h"
#include "core/alert/alertlog.h"
#include "core/sysvar/exteeprom.h"
#include "hal/hal.h"

namespace {

// Keeps the text of the failure lines, so a failing run shows which checks failed and not just how
// many.
class NamingResult : public TestResult {
public:
    std::vector<std::wstring> failures;

protected:
    void ShowFailureLine(const std::wstring& line) override { failures.push_back(line); }
};

std::vector<uint8_t> HeaderInFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A missing or short file gives an empty vector. This keeps the iterators below in range, and
    // the result cannot equal an eight-byte header.
    if (image.size() < EE_ALERTLOG_HEADER_ADDR + 8u) {
        return {};
    }
    return {image.begin() + EE_ALERTLOG_HEADER_ADDR, image.begin() + EE_ALERTLOG_HEADER_ADDR + 8};
}

TEST(AlertCheckModule, RunsItsFullCountAndLeavesAnEmptyLogOverAStoredOne)
{
    TempFolder temp("orvo-alert-checks");
    ASSERT_TRUE(HAL_SetImageDirectory(temp.path.c_str()));
    CheckLog_ConnectFirmware();

    // A stored log of three unacknowledged alarms from an earlier run.
    EXTEEPROM_Open();
    ALERT_Init();
    for (uint16_t id : {3, 4, 5}) {
        ALERT_Register(static_cast<AlertID>(id), 1, ALERT_CATEGORY_M, nullptr);
        ALERT_Set(static_cast<AlertID>(id));
    }
    ALERT_Exit();
    EXTEEPROM_Close();
    // Proves that the file holds a log before the checks run. Without this, the zeros expected at
    // the end could be there from the start.
    ASSERT_EQ(HeaderInFile(temp.path / "EEPROM1.img"), (std::vector<uint8_t>{3, 0, 0, 0, 3, 0, 0, 0}));

    TestList::Reset();
    Test_Alert_Init();
    ASSERT_EQ(TestList::Count(), 17);
    EXPECT_EQ(TestList::Shared().Head()->Name(), "AlertLEDStatusHalvornTest");
    // Switched off on purpose: the run has to leave it on again, and without raising AssertCount.
    TestForm->AssertsEnabled = false;
    const int asserts_before = TestForm->AssertCount;
    NamingResult result;
    std::string last;
    // Inside a TEST body plain Test means GoogleTest's own base class, so the leading :: is needed
    // to reach the class of the checks.
    for (::Test* check = TestList::Shared().Head(); check != nullptr; check = check->NextInList()) {
        last = check->Name();
    }
    // RunNext does the work in the condition, one check a call, until none is left.
    while (TestList::RunNext(result)) {
    }
    Test_Alert_Exit();
    TestList::Reset();

    EXPECT_EQ(last, "LogEmptyOnCleanStartupTest");
    EXPECT_EQ(result.GetPassedCheckCount(), 2403);
    EXPECT_EQ(result.failures, std::vector<std::wstring>{});
    EXPECT_TRUE(TestForm->AssertsEnabled);
    EXPECT_EQ(TestForm->AssertCount, asserts_before);
    const std::vector<uint8_t> empty(8, 0);
    // Both image files must have lost the three alarms, not just the first.
    EXPECT_EQ(HeaderInFile(temp.path / "EEPROM1.img"), empty);
    EXPECT_EQ(HeaderInFile(temp.path / "EEPROM2.img"), empty);
    HAL_Reset();
}

}  // namespace
