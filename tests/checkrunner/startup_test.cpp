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

TEST(FirmwareStartUp, MakesTheImagesAndLogsTheRestartOfAFreshEeprom)
{
    TempFolder temp{"orvo-startup"};
    ASSERT_TRUE(HAL_SetImageDirectory(temp.path.c_str()));
    CheckLog_ConnectFirmware();
    const size_t logged = TestForm->MessageLines().size();
    SYSTEM_powered = 0;

    FirmwareStartUp();

    for (const char* name : {"EEPROM1.img", "EEPROM2.img", "EEPROMIOB2741.img"}) {
        EXPECT_TRUE(std::filesystem::exists(temp.path / name)) << name;
    }
    ASSERT_EQ(TestForm->MessageLines().size(), logged + 1);
    const std::string expected = "Message \"Attempt to remove nonexisting tick handler.\" from: datetime.cpp";
    EXPECT_EQ(TestForm->MessageLines().back().rfind(expected, 0), 0u);

    COMMUNICATION_Exit();
    HAL_SetImageDirectory("");
    HAL_Reset();
}
