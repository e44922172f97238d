// Power-up, the main-loop pass and power-down as the host drives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "can/communication_fixture.h"
#include "core/alert/alert.h"
#include "core/buzzer.h"
#include "core/communication/boardtables.h"
#include "core/communication/canid.h"
#include "core/led.h"
#include "core/sysvar/exteeprom.h"
#include "core/sysvar/variable.h"
#include "core/sysvar/variable_access.h"
#include "power_fixture.h"
#include "ui/gdd.h"

namespace {

const std::string kNoHandlerMessage = "message Attempt to remove nonexisting tick handler.";

int Registered(TickHandler handler)
{
    return static_cast<int>(std::count(std::begin(DATETIME_tick_handlers), std::end(DATETIME_tick_handlers), handler));
}

using SystemTest = PowerFixture;

// The restart is the firmware's own doing: its power-down removes nothing this start has not
// registered, and nothing is reported.
TEST_F(SystemTest, FreshImagesRestartOnceWithinTheFirstPowerUp)
{
    Switch(1);

    EXPECT_EQ(+variable.CPU_BOOT_COUNTER, 2);
    EXPECT_EQ(SYSVAR_Read(ID_CPU_BOOT_COUNTER), 2);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{});
    EXPECT_TRUE(SYSVAR_IsEepromLayoutValid());
    EXPECT_EQ(Registered(SYSTEM_UpdateDateVariables), 1);
    EXPECT_EQ(+variable.SENSORS_E41_T3_TEMP, 565);
    EXPECT_EQ(KeptCopies(folder), std::vector<std::string>{}) << "a fresh image holds no settings";

    Switch(0);
    EXTEEPROM_Close();
    for (const char* name : {"EEPROM1.img", "EEPROM2.img", "EEPROMIOB2741.img"}) {
        EXPECT_TRUE(std::filesystem::exists(Path(name))) << name;
    }

    Switch(1);
    EXPECT_EQ(+variable.CPU_BOOT_COUNTER, 3);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{});
}

// A handler taken away behind the running controller's back: the power-down's removal is a
// real one of a handler no longer there, and says so.
TEST_F(SystemTest, PowerDownReportsItsDateHandlerGoneMissing)
{
    Switch(1);
    TakeReports();
    DATETIME_RemoveTickHandler(SYSTEM_UpdateDateVariables);

    Switch(0);

    EXPECT_EQ(TakeReports(), std::vector<std::string>{kNoHandlerMessage});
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

    TakeReports();

    VARIABLE_FactoryReset(1);

    EXPECT_EQ(+variable.CONFIGURATION, 255);
    EXPECT_EQ(+variable.SETUP_COMPLETED, 0);
    EXPECT_EQ(SYSVAR_Read(ID_CONFIGURATION), 255);
    EXPECT_EQ(+variable.CPU_BOOT_COUNTER, 1);
    EXPECT_EQ(Registered(SYSTEM_UpdateDateVariables), 1);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{});
}

// The boards' lists that carry `variable_id`.
std::vector<int> ListsCarrying(int16_t variable_id)
{
    std::vector<int> lists;
    for (int j = 0; j < COMMUNICATION_BOARD_LIST_COUNT; ++j) {
        const BoardMessageList& list = COMMUNICATION_board_lists[j];
        if (std::any_of(list.messages, list.messages + list.count,
                        [variable_id](const BoardMessage& message) { return message.variable == variable_id; })) {
            lists.push_back(j);
        }
    }
    return lists;
}

// The last word the bus has carried to each board whose list holds `variable_id`, from now on.
class BusWords {
public:
    explicit BusWords(int16_t variable_id) : variable_id(variable_id)
    {
        last().clear();
        HAL_Services services{};
        services.can_transmit = [](uint32_t id, bool remote, uint8_t length, const uint8_t* data) {
            if (!remote && length > 0) {
                last()[id] = data[length - 1];
            }
        };
        HAL_Install(services);
    }

    std::vector<int> Carried() const
    {
        std::vector<int> carried;
        for (int j : ListsCarrying(variable_id)) {
            const BoardMessageList& list = COMMUNICATION_board_lists[j];
            for (int k = 0; k < list.count; ++k) {
                const auto word = last().find(list.messages[k].identifier & CANID_BUS_MASK);
                if (list.messages[k].variable == variable_id && word != last().end()) {
                    carried.push_back(word->second);
                }
            }
        }
        return carried;
    }

private:
    static std::map<uint32_t, int>& last()
    {
        static std::map<uint32_t, int> words;
        return words;
    }

    int16_t variable_id;
};

// The boards of lists 0 and 1, expected at power-up, never answer: when they count absent the
// output slots behind them shift, and a change of a shifted output can go unnoticed until the
// re-send rotation reaches it. However the controller stops, the mixing valve's motor, opening
// the valve until then, is told to stand at once.
TEST_F(SystemTest, EveryStopTellsTheMixingValveMotorToStandAtOnce)
{
    const struct {
        const char* way;
        void (*stop)();
    } stops[] = {
        {"switched off", [] { Switch(0); }},
        {"configuration None", [] { variable.CONFIGURATION = CONFIGURATION_NONE; Switch(1); }},
        {"set-up not complete", [] { variable.SETUP_COMPLETED = 0; Switch(1); }},
    };
    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.way);
        PowerUpConfigured(HAL_ClockReading{2027, 1, 12, 2, 20, 0, 0}, CONFIGURATION_LW_FIXED_TEMP);
        Switch(1);
        ASSERT_EQ(SCHEDULER_initialised_configuration, CONFIGURATION_LW_FIXED_TEMP);
        const BusWords opening(ID_HW_ADDITIONAL_VALVE_OPEN);
        const std::vector<int> base_board = ListsCarrying(ID_HW_ADDITIONAL_VALVE_OPEN);
        ASSERT_GT(base_board.front(), 1);
        std::vector<int> present = base_board;
        present.insert(present.end(), {0, 1});
        OnlyPresent(present);
        variable.HW_ADDITIONAL_VALVE_OPEN = 1;
        variable.HW_ADDITIONAL_VALVE_CLOSE = 0;
        const std::vector<int> opened(base_board.size(), 1);
        for (int pass = 0; pass < 100 && opening.Carried() != opened; ++pass) {
            Switch(1);
        }
        ASSERT_EQ(opening.Carried(), opened) << "the bus carries the motor opening the valve";

        OnlyPresent(base_board);  // lists 0 and 1 fall silent
        stop.stop();
        EXPECT_EQ(+variable.HW_ADDITIONAL_VALVE_OPEN, 0);
        EXPECT_EQ(opening.Carried(), std::vector<int>(base_board.size(), 0));
    }
}

// A slot table written by a program whose persistent variables differ: one key is another's.
struct MissingKey {
    const char* what;
    uint16_t id;
    int32_t loaded;  // what the variable holds after the power-up
};

TEST_F(SystemTest, ATableLackingAKeyLoadsEveryOtherSettingAndIsKept)
{
    const MissingKey cases[] = {
        {"a setting", ID_ADDITIONAL_PID_MIN, 0},  // its default
        {"the brand", ID_UI_BRAND, kBrand},       // the straps'
    };
    for (const MissingKey& missing : cases) {
        SCOPED_TRACE(missing.what);
        Switch(1);
        variable.CONFIGURATION = 1;
        variable.ADDITIONAL_PID_MIN = 7;
        SYSVAR_SaveAll();
        const uint16_t boots = variable.CPU_BOOT_COUNTER;
        Switch(0);
        const uint16_t key_address = SYSVAR_GetEepromAddress(missing.id) - 4;
        uint32_t key;
        std::memcpy(&key, EXTEEPROM_buffer1 + key_address, 4);
        const uint32_t foreign = key + 1;  // still below the next key: the table stays sorted
        std::memcpy(EXTEEPROM_buffer1 + key_address, &foreign, 4);
        EXTEEPROM_Close();
        TakeReports();

        Switch(1);

        EXPECT_EQ(TakeReports(), std::vector<std::string>{"assert 0"});
        EXPECT_EQ(+variable.CONFIGURATION, 1);
        EXPECT_EQ(VARIABLE_Get(missing.id), missing.loaded);
        EXPECT_EQ(+variable.CPU_BOOT_COUNTER, boots + 1);
        EXPECT_FALSE(SYSTEM_halted);
        EXPECT_EQ(std::memcmp(EXTEEPROM_buffer1 + key_address, &foreign, 4), 0) << "the table was rebuilt";
        EXPECT_EQ(KeptCopies(folder), std::vector<std::string>{});
        Switch(0);
        EXTEEPROM_Close();
        std::filesystem::remove(Path("EEPROM1.img"));
    }
}

// Start-ups that replace stored settings with the factory settings, and the name the old image
// is kept under.
struct ReplacingStart {
    const char* what;
    void (*cause)();
    const char* kept_as;
};

const ReplacingStart kReplacingStarts[] = {
    {"another brand", [] { variable.UI_BRAND = 1; }, "EEPROM1.img.other-brand"},
    {"the layout mark lost", [] { std::memset(EXTEEPROM_buffer1 + SYSVAR_EEPROM_MARK_ADDRESS, 0, 2); },
     "EEPROM1.img.other-layout"},
};

// Replacing them is what the firmware does by design on such a start: it reports nothing.
TEST_F(SystemTest, StoredSettingsAreKeptAsideBeforeTheFactorySettingsReplaceThem)
{
    for (const ReplacingStart& replaced : kReplacingStarts) {
        SCOPED_TRACE(replaced.what);
        variable.UI_BRAND = kBrand;
        Switch(1);
        variable.CONFIGURATION = 1;
        SYSVAR_Save(ID_CONFIGURATION);
        const uint16_t address = SYSVAR_GetEepromAddress(ID_CONFIGURATION);
        Switch(0);
        replaced.cause();
        TakeReports();

        Switch(1);

        EXPECT_EQ(+variable.CONFIGURATION, 255);
        EXPECT_EQ(TakeReports(), std::vector<std::string>{});
        std::ifstream kept(Path(replaced.kept_as), std::ios::binary);
        std::vector<char> bytes(EXTEEPROM_SIZE);
        kept.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        EXPECT_EQ(kept.gcount(), EXTEEPROM_SIZE);
        EXPECT_EQ(bytes[address], 1) << "the kept image holds the stored setting";
        Switch(0);
        EXTEEPROM_Close();
        for (const char* name : {"EEPROM1.img", "EEPROM2.img", replaced.kept_as}) {
            std::filesystem::remove(Path(name));
        }
    }
}

// Brand changes without end in one folder, by the host and over the bus: the newest five copies
// of the replaced settings are kept, each whole, and the image is saved after the last change as
// after the first.
TEST_F(SystemTest, EndlessBrandChangesKeepTheNewestCopiesAndTheImageSaved)
{
    constexpr int kChanges = 1100;
    constexpr uint8_t kHostBrands[] = {1, 7};
    Switch(1);
    for (int change = 0; change < kChanges; ++change) {
        if (change % 10 == 0) {
            uint8_t written = kBrand;
            COMMUNICATION_ReceiveFrame(
                CANID_Make(BOARD_CONTROLLER_SERVICE, 0, ID_UI_BRAND, 0, true) | CANID_DATA_FRAME, &written, 1);
            Switch(1);
        }
        Switch(0);
        variable.UI_BRAND = kHostBrands[change % 2];
        Switch(1);
    }
    EXPECT_EQ(TakeReports(), std::vector<std::string>{});
    const std::vector<std::string> copies = KeptCopies(folder);
    ASSERT_EQ(copies.size(), 5u);
    for (const std::string& copy : copies) {
        EXPECT_TRUE(copy.starts_with("EEPROM1.img.other-brand.")) << copy;
        EXPECT_EQ(std::filesystem::file_size(Path(copy)), EXTEEPROM_SIZE) << copy;
    }

    variable.CONFIGURATION = 3;
    VARIABLE_HandleChange(ID_CONFIGURATION);
    Switch(0);
    EXTEEPROM_Close();
    Switch(1);
    EXPECT_EQ(+variable.CONFIGURATION, 3) << "read back from the image file";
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
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"message Can't write to EEPROM1.img: a folder stands at its "
                                                      "temporary name EEPROM1.img.tmp"});
    EXPECT_TRUE(SYSVAR_IsEepromLayoutValid());
    EXPECT_EQ(SYSVAR_Read(ID_CPU_BOOT_COUNTER), 2);

    // Once the file can be written, the next close stores it.
    Switch(0);
    std::filesystem::remove(Path("EEPROM1.img.tmp"));
    EXTEEPROM_Close();
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"message EEPROM1.img is written now"});
    EXTEEPROM_Open();
    EXPECT_EQ(SYSVAR_Read(ID_CPU_BOOT_COUNTER), 2);
}

}  // namespace
