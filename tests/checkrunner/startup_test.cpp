// The firmware start-up of a check run in an empty folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../temp_folder.h"
#include "CheckLog.h"
#include "FirmwareStartUp.h"
#include "core/communication/communication.h"
#include "core/system.h"
#include "hal/hal.h"

// The restart of a fresh EEPROM is the firmware's own doing: nothing is logged, so the check
// window still runs its checks at its first activation.
TEST(FirmwareStartUp, MakesTheImagesAndLogsNothing)
{
    TempFolder temp{"orvo-startup"};
    ASSERT_TRUE(HAL_SetImageDirectory(temp.path.c_str()));
    CheckLog_ConnectFirmware();
    const size_t messages = TestForm->MessageLines().size();
    const size_t asserts = TestForm->AssertLines().size();
    TestForm->TestsDone = false;
    SYSTEM_powered = 0;

    FirmwareStartUp();

    for (const char* name : {"EEPROM1.img", "EEPROM2.img", "EEPROMIOB2741.img"}) {
        EXPECT_TRUE(std::filesystem::exists(temp.path / name)) << name;
    }
    EXPECT_EQ(TestForm->MessageLines().size(), messages);
    EXPECT_EQ(TestForm->AssertLines().size(), asserts);
    EXPECT_FALSE(TestForm->TestsDone);

    COMMUNICATION_Exit();
    HAL_SetImageDirectory("");
    HAL_Reset();
}
