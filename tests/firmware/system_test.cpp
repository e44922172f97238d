// Power-up, the main-loop pass and power-down as the host drives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/alert/alert.h"
#include "core/buzzer.h"
#include "core/led.h"
#include "core/sysvar/exteeprom.h"
#include "core/sysvar/variable.h"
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

// Slot tables with the layout mark intact that do not hold this program's keys.
struct DamagedTable {
    const char* what;
    void (*damage)();
};

void SwapFirstKeys()
{
    uint8_t first[4];
    std::memcpy(first, EXTEEPROM_buffer1, 4);
    std::memcpy(EXTEEPROM_buffer1, EXTEEPROM_buffer1 + 8, 4);
    std::memcpy(EXTEEPROM_buffer1 + 8, first, 4);
}

const DamagedTable kDamagedTables[] = {
    {"the mirror copied over bank 1", [] { std::memcpy(EXTEEPROM_buffer1, EXTEEPROM_buffer2, EXTEEPROM_SIZE); }},
    {"a key of another program", [] {
         uint32_t key;
         std::memcpy(&key, EXTEEPROM_buffer1, 4);
         ++key;
         std::memcpy(EXTEEPROM_buffer1 + 8, &key, 4);
     }},
    {"keys out of order", SwapFirstKeys},
};

TEST_F(SystemTest, ADamagedSettingsTableIsRebuiltWithTheFactorySettings)
{
    for (const DamagedTable& table : kDamagedTables) {
        SCOPED_TRACE(table.what);
        Switch(1);
        variable.CONFIGURATION = 1;
        SYSVAR_Save(ID_CONFIGURATION);
        Switch(0);
        table.damage();
        ASSERT_TRUE(SYSVAR_IsEepromLayoutValid());
        EXTEEPROM_Close();
        TakeReports();

        Switch(1);

        const std::vector<std::string> reports = TakeReports();
        EXPECT_EQ(CountReports(reports, "message EEPROM1.img: settings table damaged; factory settings restored"), 1);
        EXPECT_EQ(CountReports(reports, kNoHandlerMessage), 1);
        EXPECT_EQ(reports.size(), 2u);
        EXPECT_TRUE(SYSVAR_IsEepromTableValid());
        EXPECT_EQ(+variable.CONFIGURATION, 255);
        EXPECT_EQ(SYSVAR_Read(ID_UI_BRAND), kBrand);
        EXPECT_EQ(+variable.CPU_BOOT_COUNTER, 2);
        EXPECT_EQ(Registered(SYSTEM_UpdateDateVariables), 1);
        Switch(0);
        EXTEEPROM_Close();
    }
}

// Settings that cannot be stored (bank 1's file cannot be written) must not restart without end.
TEST_F(SystemTest, StartUpEndsWhenTheSettingsCannotBeStored)
{
    std::filesystem::create_directory(Path("EEPROM1.img.tmp"));

    Switch(1);

    EXPECT_FALSE(SYSTEM_halted);
    EXPECT_EQ(+variable.CONFIGURATION, 255);
    EXPECT_EQ(Registered(SYSTEM_UpdateDateVariables), 1);
    // Bank 1 stays in memory for the run: the restart finds the table it built.
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"message Can't write to EEPROM1.img", kNoHandlerMessage}));
    EXPECT_TRUE(SYSVAR_IsEepromTableValid());
    EXPECT_EQ(SYSVAR_Read(ID_CPU_BOOT_COUNTER), 2);

    // Once the file can be written, the next close stores it.
    Switch(0);
    std::filesystem::remove(Path("EEPROM1.img.tmp"));
    EXTEEPROM_Close();
    EXPECT_TRUE(TakeReports().empty());
    EXTEEPROM_Open();
    EXPECT_EQ(SYSVAR_Read(ID_CPU_BOOT_COUNTER), 2);
}

}  // namespace
