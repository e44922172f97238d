// The variable-changed hook and the factory defaults over a fresh slot table in the EEPROM.
#include <gtest/gtest.h>

#include <cstring>

#include "core/datetime.h"
#include "core/sysvar/flash.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable.h"
#include "core/sysvar/variable_access.h"
#include "core/text.h"
#include "hal/hal.h"
#include "image_folder.h"

namespace {

// Each test changes a variable the way an edit does and then looks in two places: the block in
// memory, and the stored copy that SYSVAR_Read fetches. Change writes the new value into the block
// first and then calls VARIABLE_HandleChange, which adjusts the dependent variables and saves or
// passes on the result. Values set directly in the block bypass the hook and serve as starting
// conditions. The last two tests call VARIABLE_SetDefaults, which works from the access level held
// in the same block.
class VariableTest : public ImageFolderTest {
protected:
    void SetUp() override
    {
        ImageFolderTest::SetUp();
        // The block begins as a copy of the factory defaults, so a test can name just the values
        // that it changes.
        std::memcpy(&variable, SYSVAR_defaults, sizeof variable);
        EXTEEPROM_Open();
        TEXT_Init();
        // SYSVAR_Init works from the database in the flash buffer, and SYSVAR_SaveAll needs the
        // opened EEPROM, so both come after those two steps.
        FLASH_Load();
        SYSVAR_Init();
        // Gives the stored variables a first saved value. Without it a later SYSVAR_Read could not
        // tell a refused save from one that was never made.
        SYSVAR_SaveAll();
        // Throws away the reports raised while setting up, so they are not taken for the test's
        // own.
        TakeReports();
    }

    static void Change(uint16_t id, int32_t value)
    {
        // Copies as many low-order bytes as the variable has, so -7 in a one-byte variable becomes
        // 0xF9. The bytes behind it belong to the next variable and must stay untouched.
        std::memcpy(&SYSVAR_base[id], &value, SYSVAR_GetSize(id));
        VARIABLE_HandleChange(id);
    }

    static int32_t Value(uint16_t id) { return SYSVAR_ValueByType(&SYSVAR_base[id], SYSVAR_GetType(id)); }
    static int32_t DefaultOf(uint16_t id) { return SYSVAR_ValueByType(&SYSVAR_defaults[id], SYSVAR_GetType(id)); }
};

TEST_F(VariableTest, ConfigurationNineSetsUpTheAirWaterRealEstatePlant)
{
    // The compressor types are set without the hook; their limits are worked out when the
    // configuration changes.
    variable.COMPRESSOR_E21_TYPE = 2;
    variable.COMPRESSOR_E22_TYPE = 4;
    Change(ID_CONFIGURATION, 9);

    EXPECT_EQ(SYSVAR_Read(ID_CONFIGURATION), 9);
    // The unary plus makes a temporary copy, because the check macros bind references and a packed
    // member cannot be bound to one. It also turns one-byte values into int, so a failure prints a
    // number and not a character.
    EXPECT_EQ(+variable.ENVELOPE_STOP_OUTDOOR_FUNCTION_ACTIVE, 1);
    EXPECT_EQ(+variable.ENVELOPE_STOP_HOT_GAS_FUNCTION_ACTIVE, 1);
    EXPECT_EQ(+variable.COMPRESSOR_T8_T9_MAX_DELTA_TEMP, 20);
    EXPECT_EQ(+variable.HEATING_T1_DELTA_ALARM_MAX_DIFF, 20);
    EXPECT_EQ(+variable.COMPRESSOR_E21_T6_HIGH_TEMP, 120);
    EXPECT_EQ(+variable.ENVELOPE_E21_STOP_TEMP, 108);
    EXPECT_EQ(+variable.COMPRESSOR_E22_T8_MAX_TEMP, 550);
    // Within each pair of units the second one starts 100 lower: E22 at 460 against 560 for E21,
    // and E24 at 410 against 510 for E23.
    EXPECT_EQ(+variable.DHW_E21_T3_START_MAX_TEMP, 560);
    EXPECT_EQ(+variable.DHW_E22_T3_START_MAX_TEMP, 460);
    EXPECT_EQ(+variable.DHW_E23_T3_START_MAX_TEMP, 510);
    EXPECT_EQ(+variable.DHW_E24_T3_START_MAX_TEMP, 410);
    EXPECT_EQ(+variable.DHW_E24_T8_STOP_MAX_TEMP, 530);
    EXPECT_EQ(+variable.DHW_E24_T8_ECONOMY_STOP_TEMP, 460);
    EXPECT_EQ(+variable.DHW_E21_T9_STOP_TEMP, 570);
    EXPECT_EQ(+variable.DHW_E22_T9_STOP_TEMP, 470);
}

// Beyond 10 a configuration is none: no plant group, no real-estate limits.
TEST_F(VariableTest, OtherConfigurationsSetTheirGroupsLimits)
{
    struct Case {
        uint8_t configuration;
        int envelope_max, hot_gas, min_outdoor;
        bool realestate_limits;
    };
    // Configuration 1 has an ordinary group, 7 is a real-estate plant and 200 is beyond the valid
    // range. The last still gets an envelope maximum of 5, as configuration 1 does, but a minimum
    // outdoor temperature of -10 and not -20.
    for (const Case& c : {Case{1, 5, 0, -20, false}, Case{7, 0, 1, -20, true}, Case{200, 5, 0, -10, false}}) {
        SCOPED_TRACE(int(c.configuration));
        // Starts each row from the defaults, so limits set by the row before cannot make this one
        // pass.
        std::memcpy(&variable, SYSVAR_defaults, sizeof variable);
        variable.COMPRESSOR_E21_TYPE = 3;
        Change(ID_CONFIGURATION, c.configuration);
        EXPECT_EQ(+variable.ENVELOPE_MAX_TEMP, c.envelope_max);
        EXPECT_EQ(+variable.ENVELOPE_STOP_HOT_GAS_FUNCTION_ACTIVE, c.hot_gas);
        EXPECT_EQ(+variable.ENVELOPE_STOP_OUTDOOR_FUNCTION_ACTIVE, 0);
        // Configuration 9 sets both this difference and the T8 to T9 one to 20. Here the first is
        // 13 and the second stays at its default.
        EXPECT_EQ(+variable.HEATING_T1_DELTA_ALARM_MAX_DIFF, 13);
        EXPECT_EQ(+variable.COMPRESSOR_T8_T9_MAX_DELTA_TEMP, DefaultOf(ID_COMPRESSOR_T8_T9_MAX_DELTA_TEMP));
        EXPECT_EQ(+variable.ENVELOPE_E21_MIN_OUTDOOR_TEMP, c.min_outdoor);
        EXPECT_EQ(+variable.COMPRESSOR_E21_T8_MAX_TEMP, 700);
        // 410 is the real-estate start limit. The other rows only have to differ from it, whatever
        // their own value is.
        EXPECT_EQ(variable.DHW_E24_T3_START_MAX_TEMP == 410, c.realestate_limits);
    }
}

TEST_F(VariableTest, ACompressorTypeSetsItsUnitsLimits)
{
    // The fields are the limits expected after the change. For type 9 they repeat the starting
    // values set in the loop, since an unknown type must not alter them.
    struct Case {
        uint8_t type;
        int t8_max, t6_high, min_outdoor, envelope_stop, min_brine;
    };
    // Air/water configuration 4; an unknown type leaves the limits as they were.
    for (const Case& c : {Case{1, 650, 125, -20, 122, -40}, Case{2, 650, 135, -10, 127, -40},
             Case{3, 700, 135, -10, 127, -40}, Case{4, 550, 125, -10, 117, -40}, Case{9, 111, 99, -7, 88, -33}}) {
        SCOPED_TRACE(int(c.type));
        variable.CONFIGURATION = 4;
        // These starting values differ from the limits of the four known types, so a limit that is
        // skipped shows up, as does one written for the unknown type.
        variable.COMPRESSOR_E23_T8_MAX_TEMP = 111;
        variable.COMPRESSOR_E23_T6_HIGH_TEMP = 99;
        variable.ENVELOPE_E23_MIN_OUTDOOR_TEMP = -7;
        variable.ENVELOPE_E23_STOP_TEMP = 88;
        variable.COMPRESSOR_E23_MIN_BRINE_TEMP = -33;
        variable.COMPRESSOR_E23_LP_ALARM_DELAY = 1;
        Change(ID_COMPRESSOR_E23_TYPE, c.type);
        EXPECT_EQ(+variable.COMPRESSOR_E23_T8_MAX_TEMP, c.t8_max);
        EXPECT_EQ(+variable.COMPRESSOR_E23_T6_HIGH_TEMP, c.t6_high);
        EXPECT_EQ(+variable.ENVELOPE_E23_MIN_OUTDOOR_TEMP, c.min_outdoor);
        EXPECT_EQ(+variable.ENVELOPE_E23_STOP_TEMP, c.envelope_stop);
        EXPECT_EQ(+variable.COMPRESSOR_E23_MIN_BRINE_TEMP, c.min_brine);
        // This value and the default alarm delay below are expected for the unknown type 9 as
        // well, so they do not depend on recognising the type.
        EXPECT_EQ(+variable.COMPRESSOR_E23_T8_HIGH_T9_RESTART_HYSTERESIS, 30);
        EXPECT_EQ(+variable.COMPRESSOR_E23_LP_ALARM_DELAY, DefaultOf(ID_COMPRESSOR_E23_LP_ALARM_DELAY));
        // The type itself is saved even when it is unknown.
        EXPECT_EQ(SYSVAR_Read(ID_COMPRESSOR_E23_TYPE), c.type);
    }

    // Configuration 4 is still set from the loop. With this brand and CONFIGURATION_HALVORN at 0,
    // type 1 gets -5 in place of the -20 expected above.
    variable.UI_BRAND = 4;
    variable.CONFIGURATION_HALVORN = 0;
    Change(ID_COMPRESSOR_E23_TYPE, 1);
    EXPECT_EQ(+variable.ENVELOPE_E23_MIN_OUTDOOR_TEMP, -5);
}

TEST_F(VariableTest, TheStartDelayRaisesOrDropsTheBrineLimits)
{
    variable.COMPRESSOR_E21_T10_LOW_TEMP = 30;
    variable.COMPRESSOR_E22_T10_LOW_TEMP = 50;
    variable.COMPRESSOR_E21_T11_LOW_TEMP = 10;
    // Switching the delay on lifts the low limits to a floor, 40 for T10 and 20 for T11. The 30
    // and the 10 are raised, while the 50 is already higher and stays.
    Change(ID_COMPRESSOR_USE_START_DELAY_TIME, 1);
    EXPECT_EQ(+variable.COMPRESSOR_E21_T10_LOW_TEMP, 40);
    EXPECT_EQ(+variable.COMPRESSOR_E22_T10_LOW_TEMP, 50);
    EXPECT_EQ(+variable.COMPRESSOR_E21_T11_LOW_TEMP, 20);
    EXPECT_EQ(SYSVAR_Read(ID_COMPRESSOR_USE_START_DELAY_TIME), 1);

    // Switching it off works the other way round, with -100 as a ceiling: 40 and 20 come down to
    // it, and -150 is already lower and stays.
    variable.COMPRESSOR_E22_T11_LOW_TEMP = -150;
    Change(ID_COMPRESSOR_USE_START_DELAY_TIME, 0);
    EXPECT_EQ(+variable.COMPRESSOR_E21_T10_LOW_TEMP, -100);
    EXPECT_EQ(+variable.COMPRESSOR_E21_T11_LOW_TEMP, -100);
    EXPECT_EQ(+variable.COMPRESSOR_E22_T11_LOW_TEMP, -150);
}

TEST_F(VariableTest, DependentSettingsFollowTheirMaster)
{
    variable.HEATING_CURVE_MAX_GLOBAL = 600;
    variable.HEATING_CURVE_RIGHT_Y_GLOBAL = 300;
    // Type 1 caps the curve: the maximum comes down from 600 to 450, while the right end at 300 is
    // already low enough. Going back to type 0 restores the default maximum and not the earlier
    // 600.
    Change(ID_HEATING_SYSTEM_TYPE_GLOBAL, 1);
    EXPECT_EQ(+variable.HEATING_CURVE_MAX_GLOBAL, 450);
    EXPECT_EQ(+variable.HEATING_CURVE_RIGHT_Y_GLOBAL, 300);
    Change(ID_HEATING_SYSTEM_TYPE_GLOBAL, 0);
    EXPECT_EQ(+variable.HEATING_CURVE_MAX_GLOBAL, DefaultOf(ID_HEATING_CURVE_MAX_GLOBAL));
    // The own circuit's type, edited directly, fits its own curve alike and keeps the three.
    variable.HEATING_CURVE_MAX_LOCAL = 800;
    variable.HEATING_CURVE_RIGHT_Y_LOCAL = 600;
    // Here both values are too high, so the maximum goes from 800 to 450 and the right end from
    // 600 to 350.
    Change(ID_HEATING_SYSTEM_TYPE_LOCAL, 1);
    EXPECT_EQ(+variable.HEATING_CURVE_MAX_LOCAL, 450);
    EXPECT_EQ(+variable.HEATING_CURVE_RIGHT_Y_LOCAL, 350);
    // The dependent curve values have to be saved along with the type, or the stored set would no
    // longer fit together after a restart.
    for (const uint16_t id : {ID_HEATING_SYSTEM_TYPE_LOCAL, ID_HEATING_CURVE_MAX_LOCAL, ID_HEATING_CURVE_RIGHT_Y_LOCAL}) {
        EXPECT_EQ(SYSVAR_Read(id), VARIABLE_Get(id));
    }

    // The hot-water circulation of a real-estate plant sets the calculated setpoint within its
    // own limits: at least 40.0 °C, whatever E21's start maximum and the offset add up to.
    variable.CONFIGURATION = 7;
    variable.DHW_E21_T3_START_MAX_TEMP = 200;
    variable.DHW_CALCULATED_SETPOINT_TEMP_OFFSET = -100;
    // The sum is 200 - 100 = 100, or 10.0 °C, so the lower limit of 400 takes its place.
    Change(ID_CIRCULATION_E41_G6_ACTIVE, 1);
    EXPECT_EQ(+variable.DHW_CALCULATED_SETPOINT_TEMP, 400);

    variable.XDHW_WEEKPROGRAM_DURATION_TIME = 15;
    // With a maximum of 20 the duration comes to 10, ten less than the maximum. With 5 the same
    // difference would be -5, which must end at 0.
    Change(ID_XDHW_WEEKPROGRAM_MAX_TIME, 20);
    EXPECT_EQ(+variable.XDHW_WEEKPROGRAM_DURATION_TIME, 10);
    Change(ID_XDHW_WEEKPROGRAM_MAX_TIME, 5);
    EXPECT_EQ(+variable.XDHW_WEEKPROGRAM_DURATION_TIME, 0) << "never wraps below zero";

    // The block and the stored copy are both checked for the dependent variable, since a change
    // made only in memory would be lost on a restart.
    Change(ID_BIVALENCE_POINT_PARALLEL, -7);
    EXPECT_EQ(+variable.ADDITIONAL_E10_T2_BLOCK_TEMP, -7);
    EXPECT_EQ(SYSVAR_Read(ID_ADDITIONAL_E10_T2_BLOCK_TEMP), -7);
    EXPECT_EQ(SYSVAR_Read(ID_BIVALENCE_POINT_PARALLEL), -7);
}

TEST_F(VariableTest, SetUpCompletesOnlyWithTheHotWaterTankChosen)
{
    variable.DHW_E41_F31_INSTALLED = 2;
    // With the tank setting at 2 the request is turned down: the hook puts the 1 that was just
    // written back to 0 and stores the 0.
    Change(ID_SETUP_COMPLETED, 1);
    EXPECT_EQ(+variable.SETUP_COMPLETED, 0);
    EXPECT_EQ(SYSVAR_Read(ID_SETUP_COMPLETED), 0);

    variable.DHW_E41_F31_INSTALLED = 1;
    Change(ID_SETUP_COMPLETED, 1);
    EXPECT_EQ(SYSVAR_Read(ID_SETUP_COMPLETED), 1);
}

TEST_F(VariableTest, RequestsAreCarriedOutWhenSetAndCleared)
{
    variable.STATS_CONTROL = 1234;
    // Writing 0 to a request variable must do nothing. Writing 1 carries it out and then clears
    // it, so the same request can be made again.
    Change(ID_STATS_CONTROL_RESET, 0);
    EXPECT_EQ(+variable.STATS_CONTROL, 1234u);
    Change(ID_STATS_CONTROL_RESET, 1);
    EXPECT_EQ(+variable.STATS_CONTROL, 0u);
    EXPECT_EQ(+variable.STATS_CONTROL_RESET, 0);

    variable.HOLIDAY_STOP_MONTH = 8;
    // The object number decides what a confirmation carries out; with 2 the holiday's stop month
    // is copied to the global setting.
    variable.USER_CONFIRMATION_OBJECT = 2;
    Change(ID_USER_CONFIRMATION, 1);
    EXPECT_EQ(+variable.HOLIDAY_STOP_MONTH_GLOBAL, 8);
    EXPECT_EQ(+variable.USER_CONFIRMATION, 0);

    // No action belongs to object 9. The hook reports an assertion, but it still clears the
    // confirmation so that the request does not stay pending.
    variable.USER_CONFIRMATION_OBJECT = 9;
    // Static, so that the lambda can write to it without a capture.
    static int reported_line = 0;
    HAL_Services services{};
    services.report_assert = [](const char*, const char*, int line) { reported_line = line; };
    HAL_Install(services);
    Change(ID_USER_CONFIRMATION, 1);
    EXPECT_EQ(reported_line, 268) << "the controller's own line of the report";
    EXPECT_EQ(+variable.USER_CONFIRMATION, 0);
}

TEST_F(VariableTest, AHolidayProposesTomorrowAndTheWeekAfter)
{
    // The last day of a year makes the proposal roll over in day, month and year together: the
    // start is 1 January of year 10, and the stop is seven days later, on the 8th.
    const Date today{9, 12, 31, 4};
    DATETIME_SetDate(&today);
    // Circuit 0 is the own circuit, so the proposal also reaches the variables without GLOBAL in
    // their names and is saved there.
    variable.CURRENT_M_VALVE = 0;
    Change(ID_HOLIDAY_ACTIVE_GLOBAL, 1);

    EXPECT_EQ(+variable.HOLIDAY_START_YEAR_GLOBAL, 10);
    EXPECT_EQ(+variable.HOLIDAY_START_MONTH_GLOBAL, 1);
    EXPECT_EQ(+variable.HOLIDAY_START_DAY_GLOBAL, 1);
    EXPECT_EQ(+variable.HOLIDAY_STOP_DAY_GLOBAL, 8);
    EXPECT_EQ(SYSVAR_Read(ID_HOLIDAY_START_YEAR), 10);
    EXPECT_EQ(SYSVAR_Read(ID_HOLIDAY_STOP_DAY), 8);
}

// Any other variable goes to the circuit being edited: the own circuit keeps and saves it; for
// an extra circuit a variable its board carries is sent to the board instead.
TEST_F(VariableTest, AnyOtherVariableGoesToTheCircuitBeingEdited)
{
    variable.CURRENT_M_VALVE = 0;
    Change(ID_ROOM_SETPOINT_BASE_TEMP, 215);
    EXPECT_EQ(SYSVAR_Read(ID_ROOM_SETPOINT_BASE_TEMP), 215);

    variable.CURRENT_M_VALVE = 3;
    // One above the default is sure to differ from the stored value, so reading the default back
    // proves that nothing was saved here for circuit 3.
    Change(ID_FREEZEGUARD_STOP_TEMP, DefaultOf(ID_FREEZEGUARD_STOP_TEMP) + 1);
    EXPECT_EQ(SYSVAR_Read(ID_FREEZEGUARD_STOP_TEMP), DefaultOf(ID_FREEZEGUARD_STOP_TEMP));
}

// Which settings return to their defaults at each access level.
TEST_F(VariableTest, TheFactoryDefaultsDependOnTheAccessLevel)
{
    // Each flag stands for one variable that represents a group of settings; the checks at the end
    // of the loop pair them up.
    struct Case {
        uint16_t level;
        uint8_t forced;
        bool configured, setup_completed, customer, service, everything;
    };
    // Level 0 resets the customer's settings. Level 1 spares those and resets the configuration
    // and the set-up state, and level 2 adds the service settings. Levels 3 and 4 reset all five
    // groups, level 5 only the set-up state. A forced call at level 0 acts like level 3.
    const Case cases[] = {
        {0, 0, true, true, false, true, true},
        {1, 0, false, false, true, true, true},
        {2, 0, false, false, true, false, true},
        {3, 0, false, false, false, false, false},
        {4, 0, false, false, false, false, false},
        {5, 0, true, false, true, true, true},
        {0, 1, false, false, false, false, false},
    };
    // "true" means: the changed value was kept.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " forced " << int(c.forced));
        // All values are written anew for each row, because the row before may have reset any of
        // them.
        variable.ACCESS_LEVEL = c.level;
        variable.UI_BRAND = 2;
        variable.CONFIGURATION = 3;
        variable.SETUP_COMPLETED = 1;
        variable.ROOM_SETPOINT_BASE_TEMP = 215;
        variable.COMPRESSOR_MIN_FREQUENCY = 33;
        variable.CPU_BOOT_COUNTER = 7;
        variable.LANGUAGE = 5;

        VARIABLE_SetDefaults(c.forced);

        // The brand has to survive every row, even the forced one, while the language further down
        // goes back to its default in every row.
        EXPECT_EQ(+variable.UI_BRAND, 2);
        EXPECT_EQ(variable.CONFIGURATION == 3, c.configured);
        EXPECT_EQ(variable.SETUP_COMPLETED == 1, c.setup_completed);
        EXPECT_EQ(variable.ROOM_SETPOINT_BASE_TEMP == 215, c.customer);
        EXPECT_EQ(variable.COMPRESSOR_MIN_FREQUENCY == 33, c.service);
        EXPECT_EQ(variable.CPU_BOOT_COUNTER == 7, c.everything);
        EXPECT_EQ(+variable.LANGUAGE, DefaultOf(ID_LANGUAGE));
    }
}

TEST_F(VariableTest, InstallerDefaultsDeriveHotWaterLimitsFromTheCompressorsBeforeResettingThem)
{
    variable.ACCESS_LEVEL = 1;
    // The two maxima differ from each other, so a limit derived from the wrong compressor shows
    // up.
    variable.COMPRESSOR_E21_T8_MAX_TEMP = 700;
    variable.COMPRESSOR_E22_T8_MAX_TEMP = 650;
    variable.ADDITIONAL_TIMEPROGRAM_MON = 0xBFFF;

    VARIABLE_SetDefaults(0);

    // For E21 the stop limit is 700 - 10 = 690 and the start limit 690 - 80 = 610. For E22 they
    // are 650 - 60 = 590 and 590 - 80 = 510.
    EXPECT_EQ(+variable.DHW_E21_T8_STOP_MAX_TEMP, 690);
    EXPECT_EQ(+variable.DHW_E21_T3_START_MAX_TEMP, 610);
    EXPECT_EQ(+variable.DHW_E22_T8_STOP_MAX_TEMP, 590);
    EXPECT_EQ(+variable.DHW_E22_T3_START_MAX_TEMP, 510);
    // Each economy value lies 100 below its normal counterpart: 690 gives 590, 590 gives 490, and
    // 510 gives 410.
    EXPECT_EQ(+variable.DHW_E21_T8_ECONOMY_STOP_TEMP, 590);
    EXPECT_EQ(+variable.DHW_E22_T8_ECONOMY_STOP_TEMP, 490);
    EXPECT_EQ(+variable.DHW_E22_T3_ECONOMY_START_TEMP, 410);
    // Both T9 limits are 80 below the compressor's own maximum: 700 - 80 = 620 and 650 - 80 = 570.
    EXPECT_EQ(+variable.DHW_E21_T9_STOP_TEMP, 620);
    EXPECT_EQ(+variable.DHW_E22_T9_STOP_TEMP, 570);
    // The source values are back at their defaults by now. Had they been reset first, the limits
    // above would follow from the defaults and not from 700 and 650.
    EXPECT_EQ(+variable.COMPRESSOR_E21_T8_MAX_TEMP, DefaultOf(ID_COMPRESSOR_E21_T8_MAX_TEMP));
    // From 0xBFFF, bit 15 was set and stays, bit 14 was clear and becomes set, and the lower 14
    // bits are replaced by 0x00F0.
    EXPECT_EQ(+variable.ADDITIONAL_TIMEPROGRAM_MON, 0xC0F0) << "00:00 to 24:00, active, top bits kept";
}

}  // namespace
