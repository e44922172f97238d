// Power-up, the main-loop pass and power-down as the host drives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/alert.h"
#include "core/buzzer.h"
#include "core/exteeprom.h"
#include "core/led.h"
#include "core/variable.h"
#include "power_fixture.h"
#include "ui/gdd.h"

namespace {

const std::string kNoHandlerMessage = "message Attempt to remove nonexisting tick handler.";

int Registered(TickHandler handler)
{
    return static_cast<int>(std::count(std::begin(DATETIME_tick_handlers), std::end(DATETIME_tick_handlers), handler));
}

using SystemTest = PowerFixture;

TEST_F(SystemTest, FreshImagesRestartOnceWithinTheFirstPowerUp)
{
    Switch(1);

    EXPECT_EQ(+variable.CPU_BOOT_COUNTER, 2);
    EXPECT_EQ(SYSVAR_Read(ID_CPU_BOOT_COUNTER), 2);
    EXPECT_EQ(CountReports(TakeReports(), kNoHandlerMessage), 1);
    EXPECT_TRUE(SYSVAR_IsEepromLayoutValid());
    EXPECT_EQ(Registered(SYSTEM_UpdateDateVariables), 1);
    EXPECT_EQ(+variable.SENSORS_E41_T3_TEMP, 565);

    Switch(0);
    EXTEEPROM_Close();
    for (const char* name : {"EEPROM1.img", "EEPROM2.img", "EEPROMIOB2741.img"}) {
        EXPECT_TRUE(std::filesystem::exists(Path(name))) << name;
    }

    Switch(1);
    EXPECT_EQ(+variable.CPU_BOOT_COUNTER, 3);
    EXPECT_EQ(CountReports(TakeReports(), kNoHandlerMessage), 0);
}

TEST_F(SystemTest, AnotherBrandRestoresTheDefaultsAndCountsTheDisplayTested)
{
    Switch(1);
    variable.CONFIGURATION = 1;
    SYSVAR_Save(ID_CONFIGURATION);
    Switch(0);

    variable.UI_BRAND = 1;
    Switch(1);

    EXPECT_EQ(+variable.CONFIGURATION, 255);
    EXPECT_EQ(+variable.DISPLAY_TESTED, 1);
    EXPECT_EQ(SYSVAR_Read(ID_UI_BRAND), 1);
    EXPECT_EQ(+variable.CPU_BOOT_COUNTER, 2);
}

TEST_F(SystemTest, PoweredStepsRunOnlyWhileSwitchedOnAndPowered)
{
    Switch(1);
    variable.CONFIGURATION = 0;
    variable.SETUP_COMPLETED = 1;
    Switch(1);
    EXPECT_EQ(SCHEDULER_initialised_configuration, 0);
    EXPECT_EQ(SCHEDULER_list_position, 1);
    EXPECT_EQ(+variable.CPU_BOOT_COUNTER, 2) << "switching on again is no power-up";

    Switch(2);
    EXPECT_EQ(SYSTEM_powered, 2);
    EXPECT_EQ(SCHEDULER_list_position, 1) << "no step while the switch is neither on nor off";
    Switch(1);
    EXPECT_EQ(SCHEDULER_list_position, 2);
    EXPECT_EQ(+variable.CPU_BOOT_COUNTER, 2);

    Switch(0);
    EXPECT_EQ(SCHEDULER_list_position, 2) << "the pass that powers down runs no step";
    EXPECT_EQ(LED_mode, LED_MODE_GREEN | LED_MODE_FLASH);
    EXPECT_EQ(Registered(SYSTEM_UpdateDateVariables), 0);
    Switch(0);
    EXPECT_EQ(SCHEDULER_list_position, 2);
}

TEST_F(SystemTest, WithoutOverlayEveryPassOnlyKicksTheWatchdogUntilSwitchedOff)
{
    variable.UI_BRAND = 0;
    Switch(1);

    EXPECT_TRUE(SYSTEM_halted);
    EXPECT_EQ(BUZZER_time, 250);
    EXPECT_TRUE(std::any_of(std::begin(GDD_buffer), std::end(GDD_buffer), [](uint8_t byte) { return byte != 0; }));
    EXPECT_EQ(Registered(SYSTEM_UpdateDateVariables), 0);
    EXPECT_EQ(Registered(ALERT_Tick), 0);
    EXPECT_EQ(+variable.CPU_BOOT_COUNTER, 0);
    for (int pass = 0; pass < 3; ++pass) {
        Switch(1);
    }
    EXPECT_TRUE(SYSTEM_halted);

    Switch(0);
    EXPECT_FALSE(SYSTEM_halted);
    variable.UI_BRAND = kBrand;
    Switch(1);
    EXPECT_FALSE(SYSTEM_halted);
    EXPECT_EQ(Registered(SYSTEM_UpdateDateVariables), 1);
}

TEST_F(SystemTest, AFactoryResetHasRestartedWhenItReturns)
{
    Switch(1);
    variable.CONFIGURATION = 2;
    variable.SETUP_COMPLETED = 1;
    SYSVAR_SaveAll();

    VARIABLE_FactoryReset(1);

    EXPECT_EQ(+variable.CONFIGURATION, 255);
    EXPECT_EQ(+variable.SETUP_COMPLETED, 0);
    EXPECT_EQ(SYSVAR_Read(ID_CONFIGURATION), 255);
    EXPECT_EQ(+variable.CPU_BOOT_COUNTER, 1);
    EXPECT_EQ(Registered(SYSTEM_UpdateDateVariables), 1);
}

}  // namespace
