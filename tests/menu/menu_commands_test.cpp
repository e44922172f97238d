// The menu commands by code: manual tests and their side effects, the circuit the menus show,
// confirmations, the backlight, limits, steps and value texts of the next edit, edits that
// open the set-variable screen or the running-time popup, and codes pushed as screens.
#include <fstream>
#include <functional>
#include <sstream>

#include "core/buzzer.h"
#include "core/sysvar/variable_access.h"
#include "display_fixture.h"
#include "gen/menu_commands.h"
#include "ui/info_screens.h"
#include "ui/menu_commands.h"
#include "ui/menusys.h"
#include "ui/setvariable.h"

namespace {

// Calls the menu callback directly with a command code and argument, as a menu line would, and
// reads the effect from the variables, the display stack or the options left for the next edit.
class MenuCommands : public DisplayFixture {
protected:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        SETVARIABLE_UI_Init();
        MENUSYS_Init(DISPLAY_MenuCallback);
        // The stack is emptied last, so a test sees just the states its own commands push, and a
        // top of -1 means that no screen was opened.
        DISPLAY_ClearStates();
    }

    static void Run(uint16_t code, uint16_t argument = 0) { DISPLAY_MenuCallback(code, argument); }
};

TEST_F(MenuCommands, ManualTestsSwitchTheirOutputOverAndTheOtherOfAPairOff)
{
    struct Case {
        uint16_t code, toggled;
        // 0xFFFF marks an output without a partner that has to go off.
        uint16_t cleared = 0xFFFF;
    };
    // The three valve pairs appear twice, once in each direction, so that opening is shown to
    // switch closing off and the reverse.
    const Case cases[] = {
        {TEST_D_VALVE_E21, ID_D_VALVE_E21_Q21}, {TEST_D_VALVE_E22, ID_D_VALVE_E22_Q21},
        {TEST_D_VALVE_E23, ID_D_VALVE_E23_Q21}, {TEST_D_VALVE_E24, ID_D_VALVE_E24_Q21},
        {TEST_FOURWAY_VALVE_E21, ID_FOURWAY_VALVE_E21_Q31}, {TEST_FOURWAY_VALVE_E22, ID_FOURWAY_VALVE_E22_Q31},
        {TEST_FOURWAY_VALVE_E23, ID_FOURWAY_VALVE_E23_Q31}, {TEST_FOURWAY_VALVE_E24, ID_FOURWAY_VALVE_E24_Q31},
        {TEST_CRANKCASE_HEATER_E21, ID_CRANKCASE_HEATER_E21_E111},
        {TEST_CRANKCASE_HEATER_E22, ID_CRANKCASE_HEATER_E22_E111},
        {TEST_CRANKCASE_HEATER_E23, ID_CRANKCASE_HEATER_E23_E111},
        {TEST_CRANKCASE_HEATER_E24, ID_CRANKCASE_HEATER_E24_E111},
        {TEST_HEATING_CABLE_E21, ID_HEATING_CABLE_E21_E112}, {TEST_HEATING_CABLE_E22, ID_HEATING_CABLE_E22_E112},
        {TEST_HEATING_CABLE_E23, ID_HEATING_CABLE_E23_E112}, {TEST_HEATING_CABLE_E24, ID_HEATING_CABLE_E24_E112},
        {TEST_PUMP_E21_G3, ID_CIRCULATION_E21_G3_DIGITAL}, {TEST_PUMP_E22_G3, ID_CIRCULATION_E22_G3_DIGITAL},
        {TEST_PUMP_E23_G3, ID_CIRCULATION_E23_G3_DIGITAL}, {TEST_PUMP_E24_G3, ID_CIRCULATION_E24_G3_DIGITAL},
        {TEST_PUMP_E11_G1, ID_CIRCULATION_E11_G1_DIGITAL}, {TEST_PUMP_E41_G6, ID_CIRCULATION_E41_G6_DIGITAL},
        {TEST_PUMP_E41_G7A, ID_CIRCULATION_E41_G7A_DIGITAL}, {TEST_PUMP_E41_G7B, ID_CIRCULATION_E41_G7B_DIGITAL},
        {TEST_PUMP_E71_G71, ID_CIRCULATION_E71_G71_DIGITAL}, {TEST_PUMP_E72_G71, ID_CIRCULATION_E72_G71_DIGITAL},
        {TEST_E73_E1_RELAYS, ID_ADDITIONAL_E73_E1_RELAYS}, {TEST_E73_E2_RELAYS, ID_ADDITIONAL_E73_E2_RELAYS},
        {TEST_E73_E3_RELAYS, ID_ADDITIONAL_E73_E3_RELAYS}, {TEST_E73_E4_RELAYS, ID_ADDITIONAL_E73_E4_RELAYS},
        {TEST_E73_E1_TRIACS, ID_ADDITIONAL_E73_E1_TRIACS}, {TEST_E73_E2_TRIACS, ID_ADDITIONAL_E73_E2_TRIACS},
        {TEST_E73_E3_TRIACS, ID_ADDITIONAL_E73_E3_TRIACS}, {TEST_E73_E4_TRIACS, ID_ADDITIONAL_E73_E4_TRIACS},
        {TEST_HEATER_E71, ID_ADDITIONAL_E71_E1_E1}, {TEST_HEATER_E41, ID_ADDITIONAL_E41_E1_E1},
        {TEST_COOLING_FAN, ID_HW_COOLING_FAN}, {TEST_SUMMARY_ALARM, ID_HW_SUMMARY_ALARM},
        {TEST_ADDITIONAL_VALVE_OPEN, ID_HW_ADDITIONAL_VALVE_OPEN, ID_HW_ADDITIONAL_VALVE_CLOSE},
        {TEST_ADDITIONAL_VALVE_CLOSE, ID_HW_ADDITIONAL_VALVE_CLOSE, ID_HW_ADDITIONAL_VALVE_OPEN},
        {TEST_POOL_VALVE_OPEN, ID_HW_POOL_VALVE_OPEN, ID_HW_POOL_VALVE_CLOSE},
        {TEST_POOL_VALVE_CLOSE, ID_HW_POOL_VALVE_CLOSE, ID_HW_POOL_VALVE_OPEN},
        {TEST_CIRCUIT_PUMP_G4, ID_MAN_OP_MIXING_VALVE_G4_GLOBAL},
        {TEST_CIRCUIT_VALVE_OPEN, ID_MAN_OP_MIXING_VALVE_OPEN_GLOBAL, ID_MAN_OP_MIXING_VALVE_CLOSE_GLOBAL},
        {TEST_CIRCUIT_VALVE_CLOSE, ID_MAN_OP_MIXING_VALVE_CLOSE_GLOBAL, ID_MAN_OP_MIXING_VALVE_OPEN_GLOBAL},
        {TEST_CIRCUIT_PUMP_G2, ID_MAN_OP_MIXING_VALVE_G2_GLOBAL},
        {TEST_CIRCUIT_D_VALVE, ID_MAN_OP_MIXING_VALVE_D_VALVE_GLOBAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The output starts at 0 and its partner at 1, so the first run has to change both. The
        // second run starts from 5 and expects 0, which tells a switch between zero and non-zero
        // from flipping a single bit: 5 with its lowest bit flipped would be 4.
        Set({{c.toggled, 0}});
        if (c.cleared != 0xFFFF) {
            Set({{c.cleared, 1}});
        }
        Run(c.code);
        EXPECT_EQ(VARIABLE_Get(c.toggled), 1);
        if (c.cleared != 0xFFFF) {
            EXPECT_EQ(VARIABLE_Get(c.cleared), 0);
        }
        Set({{c.toggled, 5}});
        Run(c.code);
        EXPECT_EQ(VARIABLE_Get(c.toggled), 0) << "anything but 0 becomes 0";
        EXPECT_EQ(DISPLAY_stack_top, -1) << "no screen";
    }
}

TEST_F(MenuCommands, ACompressorSwitchedOffTakesItsPumpsAndPumpsSwitchOnlyWhileItStands)
{
    struct Unit {
        uint16_t compressor_code, g2_code, g3_code, compressor, g2, g3;
    };
    const Unit units[] = {
        {TEST_COMPRESSOR_E21, TEST_STOPPED_E21_G2, TEST_STOPPED_E21_G3, ID_COMPRESSOR_E21_E1,
         ID_CIRCULATION_E21_G2_DIGITAL, ID_CIRCULATION_E21_G3_DIGITAL},
        {TEST_COMPRESSOR_E22, TEST_STOPPED_E22_G2, TEST_STOPPED_E22_G3, ID_COMPRESSOR_E22_E1,
         ID_CIRCULATION_E22_G2_DIGITAL, ID_CIRCULATION_E22_G3_DIGITAL},
        {TEST_COMPRESSOR_E23, TEST_STOPPED_E23_G2, TEST_STOPPED_E23_G3, ID_COMPRESSOR_E23_E1,
         ID_CIRCULATION_E23_G2_DIGITAL, ID_CIRCULATION_E23_G3_DIGITAL},
        {TEST_COMPRESSOR_E24, TEST_STOPPED_E24_G2, TEST_STOPPED_E24_G3, ID_COMPRESSOR_E24_E1,
         ID_CIRCULATION_E24_G2_DIGITAL, ID_CIRCULATION_E24_G3_DIGITAL},
    };
    for (const Unit& u : units) {
        SCOPED_TRACE(u.compressor_code);
        // All three outputs start at 0 because the commands switch over whatever value they find;
        // the sums of 2 and 0 below depend on this start.
        Set({{u.compressor, 0}, {u.g2, 0}, {u.g3, 0}});
        Run(u.g2_code);
        Run(u.g3_code);
        EXPECT_EQ(VARIABLE_Get(u.g2) + VARIABLE_Get(u.g3), 2) << "the pumps switch while the compressor stands";

        Run(u.compressor_code);
        EXPECT_EQ(VARIABLE_Get(u.compressor), 1);
        EXPECT_EQ(VARIABLE_Get(u.g2) + VARIABLE_Get(u.g3), 2) << "switching on leaves the pumps";
        // The pump is on at this point, so a command that still worked would switch it off.
        // Staying at 1 shows that the running compressor blocks it.
        Run(u.g2_code);
        EXPECT_EQ(VARIABLE_Get(u.g2), 1) << "no pump test while the compressor runs";

        Run(u.compressor_code);
        EXPECT_EQ(VARIABLE_Get(u.compressor), 0);
        EXPECT_EQ(VARIABLE_Get(u.g2) + VARIABLE_Get(u.g3), 0) << "switching off takes the pumps";
    }
}

TEST_F(MenuCommands, ManualAdditionalHeatStartsWithItsStepsOffAndTheBuzzerSoundsUntilSilenced)
{
    const uint16_t steps[] = {ID_ADDITIONAL_E73_E1_RELAYS, ID_ADDITIONAL_E73_E2_RELAYS, ID_ADDITIONAL_E73_E3_RELAYS,
                              ID_ADDITIONAL_E73_E4_RELAYS, ID_ADDITIONAL_E73_E1_TRIACS, ID_ADDITIONAL_E73_E2_TRIACS,
                              ID_ADDITIONAL_E73_E3_TRIACS, ID_ADDITIONAL_E73_E4_TRIACS};
    // The steps are switched on beforehand, since otherwise zeros after the start would prove
    // nothing.
    for (uint16_t id : steps) {
        Set({{id, 1}});
    }
    Run(TEST_ADDITIONAL_HEAT);
    EXPECT_EQ(+variable.MAN_OP_TILLSKOTT, 1);
    for (uint16_t id : steps) {
        EXPECT_EQ(VARIABLE_Get(id), 0) << id;
    }
    Run(TEST_ADDITIONAL_HEAT);
    EXPECT_EQ(+variable.MAN_OP_TILLSKOTT, 0);

    // The same command starts and stops the sound. Both the variable and the buzzer's remaining
    // time are checked, as the command has to keep the two in step.
    Run(TEST_BUZZER);
    EXPECT_EQ(+variable.HW_BUZZER, 1);
    EXPECT_EQ(BUZZER_time, BUZZER_CONTINUOUS);
    Run(TEST_BUZZER);
    EXPECT_EQ(+variable.HW_BUZZER, 0);
    EXPECT_EQ(BUZZER_time, 0);
}

TEST_F(MenuCommands, AnExtraCircuitIsShownAfterItsValuesAreLoadedTheOwnOneAtOnce)
{
    const std::pair<uint16_t, uint8_t> cases[] = {
        {SELECT_CIRCUIT_E11, 0}, {SELECT_CIRCUIT_E12, 1}, {SELECT_CIRCUIT_E13, 2}, {SELECT_CIRCUIT_E14, 3},
        {SELECT_CIRCUIT_E15, 4}, {SELECT_CIRCUIT_E16, 5}, {SELECT_CIRCUIT_E17, 6}, {SELECT_CIRCUIT_E18, 7},
        {SELECT_CIRCUIT_E31, 8}, {SELECT_CIRCUIT_E32, 9},
    };
    for (const auto& [code, circuit] : cases) {
        SCOPED_TRACE(code);
        DISPLAY_ClearStates();
        // 99 is none of the circuit numbers in the table, so a command that sets nothing cannot
        // pass, not even for circuit 0.
        variable.CURRENT_M_VALVE = 99;
        Run(code);
        EXPECT_EQ(+variable.CURRENT_M_VALVE, circuit);
        // Circuit 0 leaves the stack empty, while circuits 1 to 9 push the restart state. The
        // stack is cleared at the top of the loop because the state pushed for one circuit would
        // otherwise still be there for the next.
        EXPECT_EQ(Stack(), circuit == 0 ? std::vector<uint32_t>{} : std::vector<uint32_t>{DISPLAY_STATE_RESTART});
    }
    DISPLAY_ClearStates();
    // The circuit is still 9 from the last case of the loop. Selecting it again keeps the number
    // and, unlike the selection itself, pushes no restart state.
    Run(RESELECT_CIRCUIT);
    EXPECT_EQ(+variable.CURRENT_M_VALVE, 9) << "selected again, unchanged";
    EXPECT_EQ(DISPLAY_stack_top, -1);

    const std::pair<uint16_t, uint8_t> objects[] = {
        {CONFIRM_OBJECT_1, 1}, {CONFIRM_OBJECT_2, 2}, {CONFIRM_OBJECT_3, 3}, {CONFIRM_OBJECT_4, 4}};
    for (const auto& [code, object] : objects) {
        Run(code);
        EXPECT_EQ(+variable.USER_CONFIRMATION_OBJECT, object) << code;
    }
}

TEST_F(MenuCommands, TheBacklightFollowsItsEditAndItsSetting)
{
    variable.DISPLAY_BACKLIGHT_INTENSITY = 60;
    Run(APPLY_BACKLIGHT);
    EXPECT_EQ(backlight(), 60);

    // The command prepares the next edit, so it runs before the variable is chosen and the screen
    // entered. One turn to the left raises the shown value from 60 to 61, and the backlight
    // follows at once, before a confirming key.
    Run(EDIT_BACKLIGHT);
    SETVARIABLE_UI_SetVariable(ID_DISPLAY_BACKLIGHT_INTENSITY);
    SETVARIABLE_UI_Screen(true);
    EXPECT_EQ(backlight(), 60);
    Key(KEYEVENT_KNOB_LEFT);
    SETVARIABLE_UI_Screen(false);
    EXPECT_EQ(backlight(), 61) << "the display shows the brightness being edited";
}

TEST_F(MenuCommands, WholeHoursDrawTheirValueWithZeroMinutes)
{
    Run(EDIT_WHOLE_HOURS);
    SETVARIABLE_UI_SetVariable(ID_XDHW_WEEKPROGRAM_HOUR);
    SETVARIABLE_UI_Screen(true);
    // The edit screen's picture is copied because the next drawing reuses the buffer. The hook
    // then draws alone on a cleared screen, and equal buffers show that the command installed this
    // hook and that the picture holds nothing else.
    std::vector<uint8_t> drawn(GDD_buffer, GDD_buffer + GDD_BUFFER_SIZE);
    GDD_ClearScreen(0);
    UI_WholeHourEditHook(true);
    EXPECT_EQ(drawn, std::vector<uint8_t>(GDD_buffer, GDD_buffer + GDD_BUFFER_SIZE));
}

// The limits the next edit gets; a sentinel range where a command sets none.
constexpr int32_t kNoLimits = -12345;

std::pair<int32_t, int32_t> EditLimits()
{
    // The limits are read through the stepping functions: a step from far below stops at the
    // minimum and one from far above at the maximum, so limits of 0 to 30 come back as {0, 30}.
    // Halving the extreme values leaves room for a step without integer overflow.
    return {SETVARIABLE_UI_StepDown(INT32_MIN / 2), SETVARIABLE_UI_StepUp(INT32_MAX / 2)};
}

TEST_F(MenuCommands, LimitsOfTheNextEditFollowTheSettingsTheyDependOn)
{
    struct Case {
        uint16_t code;
        uint8_t configuration;
        Values values;
        int32_t minimum, maximum;
        uint16_t edited = SETVARIABLE_UI_NONE;  // the curve rules take the edited circuit's settings
    };
    // These values differ from the ones the global cases use, so a rule that read the shared curve
    // instead of the circuit's own would give other limits.
    const Values own_curve = {{ID_HEATING_CURVE_MIN_LOCAL, 150}, {ID_HEATING_CURVE_MAX_LOCAL, 420},
                              {ID_HEATING_CURVE_LEFT_Y_LOCAL, 210}, {ID_HEATING_CURVE_RIGHT_Y_LOCAL, 330},
                              {ID_HEATING_SYSTEM_TYPE_LOCAL, 1}};
    const Values t8_max_700 = {{ID_COMPRESSOR_E21_T8_MAX_TEMP, 700}};
    const Values frequencies = {{ID_COMPRESSOR_MIN_FREQUENCY, 30}, {ID_COMPRESSOR_MAX_FREQUENCY, 90},
                                {ID_COMPRESSOR_MAX_FREQUENCY_DEV, 110}};
    // The first list is taken by value, so the shared settings stay unchanged. The additions go to
    // the end and are set last, which lets a case override an earlier entry, as with the maximum
    // of 50 that replaces 110.
    auto with = [](Values values, const Values& more) {
        values.insert(values.end(), more.begin(), more.end());
        return values;
    };
    // Several limits are a setting plus or minus a margin. A T8 maximum of 700 gives 700 - 10 =
    // 690 in configuration 1, while 900 is held at 800. The lowest frequency ends at 90 - 4 = 86,
    // and the freeze guard's 80 gives 80 + 50 = 130. Where the computed range would be inverted,
    // as with a floor of 60 and a maximum of 50, both ends become 50. For the curve maximum the
    // lower limit is the larger of curve minimum and right point: 200 against 150 gives 200,
    // against 350 gives 350.
    const Case cases[] = {
        {LIMITS_E21_T8_STOP_A, 1, t8_max_700, 200, 690},
        {LIMITS_E21_T8_STOP_A, 7, t8_max_700, 200, 640},
        {LIMITS_E21_T8_STOP_A, 7, {{ID_COMPRESSOR_E21_T8_MAX_TEMP, 650}}, 200, 640},
        {LIMITS_E21_T8_STOP_B, 9, t8_max_700, 200, 640},
        {LIMITS_E21_T8_STOP_B, 4, t8_max_700, 200, 690},
        {LIMITS_E21_T8_STOP_MAX, 1, t8_max_700, 200, 640},
        {LIMITS_E21_T8_STOP_MAX, 1, {{ID_COMPRESSOR_E21_T8_MAX_TEMP, 600}}, 200, 590},
        {LIMITS_E21_T8_BELOW_MAX, 1, {{ID_COMPRESSOR_E21_T8_MAX_TEMP, 810}}, 200, 800},
        {LIMITS_E22_T8_BELOW_MAX, 1, {{ID_COMPRESSOR_E22_T8_MAX_TEMP, 809}}, 200, 799},
        {LIMITS_E23_T8_BELOW_MAX, 1, {{ID_COMPRESSOR_E23_T8_MAX_TEMP, 900}}, 200, 800},
        {LIMITS_E24_T8_BELOW_MAX, 1, {{ID_COMPRESSOR_E24_T8_MAX_TEMP, 700}}, 200, 690},
        {LIMITS_MIN_FREQUENCY, 1, frequencies, 20, 86},
        {LIMITS_MAX_FREQUENCY, 1, with(frequencies, {{ID_ACCESS_LEVEL, 3}}), 30, 110},
        {LIMITS_MAX_FREQUENCY, 1, with(frequencies, {{ID_ACCESS_LEVEL, 2}}), 30, 90},
        {LIMITS_MAX_FREQUENCY_DEV, 1, frequencies, 90, 120},
        {LIMITS_FREQUENCY_BELOW_DEV, 1, with(frequencies, {{ID_ACCESS_LEVEL, 2}}), 60, 110},
        {LIMITS_FREQUENCY_BELOW_DEV, 1, with(frequencies, {{ID_ACCESS_LEVEL, 2}, {ID_COMPRESSOR_MAX_FREQUENCY_DEV, 50}}),
         50, 50},
        {LIMITS_FREQUENCY_BELOW_DEV, 1, with(frequencies, {{ID_ACCESS_LEVEL, 1}}), 34, 110},
        {LIMITS_ABOVE_FREEZEGUARD, 1, {{ID_FREEZEGUARD_START_TEMP, 80}}, 130, 500},
        {LIMITS_HEATING_CURVE_MAX, 1,
         {{ID_HEATING_CURVE_MIN_GLOBAL, 200}, {ID_HEATING_CURVE_RIGHT_Y_GLOBAL, 150}, {ID_HEATING_SYSTEM_TYPE_GLOBAL, 1}},
         200, 450},
        {LIMITS_HEATING_CURVE_MAX, 1,
         {{ID_HEATING_CURVE_MIN_GLOBAL, 200}, {ID_HEATING_CURVE_RIGHT_Y_GLOBAL, 350}, {ID_HEATING_SYSTEM_TYPE_GLOBAL, 0}},
         350, 1000},
        {LIMITS_HEATING_CURVE_MIN, 1, {{ID_HEATING_CURVE_MAX_GLOBAL, 550}}, 100, 550},
        {LIMITS_HEATING_CURVE_POINT, 1, {{ID_HEATING_CURVE_LEFT_Y_GLOBAL, 220}, {ID_HEATING_CURVE_MAX_GLOBAL, 550}}, 220,
         550},
        {LIMITS_HEATING_CURVE_WARM_END, 1, {{ID_HEATING_CURVE_RIGHT_Y_GLOBAL, 500}}, 10, 500},
        {LIMITS_HEATING_CURVE_MAX, 1, own_curve, 330, 450, ID_HEATING_CURVE_MAX_LOCAL},
        {LIMITS_HEATING_CURVE_MIN, 1, own_curve, 100, 420, ID_HEATING_CURVE_MIN_LOCAL},
        {LIMITS_HEATING_CURVE_POINT, 1, own_curve, 210, 420, ID_HEATING_CURVE_RIGHT_Y_LOCAL},
        {LIMITS_HEATING_CURVE_WARM_END, 1, own_curve, 10, 330, ID_HEATING_CURVE_LEFT_Y_LOCAL},
        {LIMITS_XDHW_DURATION, 1, {{ID_XDHW_WEEKPROGRAM_MAX_TIME, 40}}, 0, 30},
        {LIMITS_HEATING_E21_DIFF_MAX, 1, {{ID_HEATING_E21_DIFF_MIN, 41}}, 41, 300},
        {LIMITS_HEATING_E22_DIFF_MAX, 1, {{ID_HEATING_E22_DIFF_MIN, 42}}, 42, 300},
        {LIMITS_HEATING_E23_DIFF_MAX, 1, {{ID_HEATING_E23_DIFF_MIN, 43}}, 43, 300},
        {LIMITS_HEATING_E24_DIFF_MAX, 1, {{ID_HEATING_E24_DIFF_MIN, 44}}, 44, 300},
        {LIMITS_HEATING_E21_DIFF_MIN, 1, {{ID_HEATING_E21_DIFF_MAX, 121}}, 20, 121},
        {LIMITS_HEATING_E22_DIFF_MIN, 1, {{ID_HEATING_E22_DIFF_MAX, 122}}, 20, 122},
        {LIMITS_HEATING_E23_DIFF_MIN, 1, {{ID_HEATING_E23_DIFF_MAX, 123}}, 20, 123},
        {LIMITS_HEATING_E24_DIFF_MIN, 1, {{ID_HEATING_E24_DIFF_MAX, 124}}, 20, 124},
        {LIMITS_DHW_SETPOINT, 1, {{ID_DHW_E21_T3_START_MAX_TEMP, 550}, {ID_DHW_CALCULATED_SETPOINT_TEMP_OFFSET, 50}},
         400, 600},
        {LIMITS_ADDITIONAL_POWER, 1, {{ID_ADDITIONAL_TOTAL_POWER_PER_UNIT, 90}}, 0, 90},
        {LIMITS_SCREED_DRYING_STEP, 1, {{ID_SCREED_DRYING_PROGRAM_STEP_COUNT, 12}}, 1, 12},
        {LIMITS_CHOICE_BY_BRAND, 1, {{ID_UI_BRAND, 4}}, 0, 6},
        {LIMITS_CHOICE_BY_BRAND, 1, {{ID_UI_BRAND, 1}}, 0, 2},
        {LIMITS_COMPRESSOR_COUNT, 1, {{ID_COMPRESSORS_CONNECTED_COUNT, 3}}, 0, 3},
        {LIMITS_COOLING_CHOICE, 1, {{ID_IOB2741_MAIN_COOLING_CONNECTED, 1}}, 0, 3},
        {LIMITS_COOLING_CHOICE, 1, {{ID_IOB2741_MAIN_COOLING_CONNECTED, 0}}, 0, 1},
        {LIMITS_0_TO_2, 1, {}, 0, 2},
        {LIMITS_PERCENT, 1, {}, 0, 100},
        {LIMITS_TM1_MIN_VOLTAGE, 1, {{ID_E1x_TM_TM1_MAX_VOLTAGE_GLOBAL, 8}}, 0, 8},
        {LIMITS_TM1_MAX_VOLTAGE, 1, {{ID_E1x_TM_TM1_MIN_VOLTAGE_GLOBAL, 2}}, 2, 10},
        {LIMITS_E21_BY_COMPRESSOR_TYPE, 1, {{ID_COMPRESSOR_E21_TYPE, 3}}, -20, 20},
        {LIMITS_E21_BY_COMPRESSOR_TYPE, 4, {{ID_COMPRESSOR_E21_TYPE, 1}}, -20, 20},
        {LIMITS_E22_BY_COMPRESSOR_TYPE, 5, {{ID_COMPRESSOR_E22_TYPE, 2}}, -10, 20},
        {LIMITS_E23_BY_COMPRESSOR_TYPE, 9, {{ID_COMPRESSOR_E23_TYPE, 4}}, -10, 20},
        {LIMITS_E24_BY_COMPRESSOR_TYPE, 10, {{ID_COMPRESSOR_E24_TYPE, 0}}, kNoLimits, kNoLimits},
        {LIMITS_E24_BY_COMPRESSOR_TYPE, 10, {{ID_COMPRESSOR_E24_TYPE, 5}}, kNoLimits, kNoLimits},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << ", configuration " << +c.configuration);
        // The whole variable block goes back to its defaults for each case, before the
        // configuration and the settings are written. Otherwise the access level or a curve value
        // of an earlier case would still count.
        std::memcpy(&variable, SYSVAR_defaults, sizeof variable);
        variable.CONFIGURATION = c.configuration;
        Set(c.values);
        SETVARIABLE_UI_ResetOptions();
        // The sentinel range goes in after the reset and before the command. Where the command
        // sets no limits, as for compressor types 0 and 5, it is read back unchanged.
        SETVARIABLE_UI_SetLimits(kNoLimits, kNoLimits);
        // The edited variable is chosen before the command runs, because the curve rules look at
        // it: with a local one they take the circuit's own settings, with none the global ones.
        // Choosing none also drops the local variable of the case before.
        SETVARIABLE_UI_SetVariable(c.edited);
        Run(c.code);
        EXPECT_EQ(EditLimits(), std::make_pair(c.minimum, c.maximum));
    }
    // The selection lives outside the variable block, so it is cleared by hand.
    SETVARIABLE_UI_SetVariable(SETVARIABLE_UI_NONE);
}

TEST_F(MenuCommands, HotWaterLimitsStayBelowTheSmallerOfTwoSettings)
{
    struct Case {
        uint16_t code;
        uint8_t configuration;
        int32_t maximum;
    };
    // Every setting a distinct value, so that each maximum names the pair it took.
    const Values settings = {
        {ID_COMPRESSOR_E22_T8_MAX_TEMP, 700}, {ID_COMPRESSOR_E23_T8_MAX_TEMP, 710},
        {ID_COMPRESSOR_E24_T8_MAX_TEMP, 720}, {ID_DHW_E21_T8_ECONOMY_STOP_TEMP, 601},
        {ID_DHW_E21_T8_COMFORT_STOP_TEMP, 602}, {ID_DHW_E21_T8_STOP_MAX_TEMP, 603},
        {ID_DHW_E22_T8_ECONOMY_STOP_TEMP, 611}, {ID_DHW_E22_T8_COMFORT_STOP_TEMP, 612},
        {ID_DHW_E22_T8_STOP_MAX_TEMP, 613}, {ID_DHW_E21_T3_ECONOMY_START_TEMP, 501},
        {ID_DHW_E21_T3_COMFORT_START_TEMP, 502}, {ID_DHW_E21_T3_START_MAX_TEMP, 503},
        {ID_DHW_E22_T3_ECONOMY_START_TEMP, 511}, {ID_DHW_E22_T3_COMFORT_START_TEMP, 512},
        {ID_DHW_E22_T3_START_MAX_TEMP, 513},
    };
    const Case cases[] = {
        {LIMITS_E22_T8_ECONOMY_STOP, 1, 501},  {LIMITS_E22_T8_ECONOMY_STOP, 7, 551},
        {LIMITS_E22_T8_COMFORT_STOP, 1, 502},  {LIMITS_E22_T8_COMFORT_STOP, 8, 552},
        {LIMITS_E22_T8_STOP_MAX, 1, 503},      {LIMITS_E22_T8_STOP_MAX, 9, 553},
        {LIMITS_T3_ECONOMY_START, 1, 451},     {LIMITS_T3_ECONOMY_START, 10, 451},
        {LIMITS_T3_COMFORT_START, 1, 452},     {LIMITS_T3_COMFORT_START, 7, 452},
        {LIMITS_T3_START_MAX, 1, 453},         {LIMITS_E23_T3_ECONOMY_START, 1, 491},
        {LIMITS_E23_T3_COMFORT_START, 1, 492}, {LIMITS_E23_T3_START_MAX, 1, 493},
        {LIMITS_E24_T3_ECONOMY_START, 1, 501}, {LIMITS_E24_T3_COMFORT_START, 1, 502},
        {LIMITS_E24_T3_START_MAX, 1, 503},     {LIMITS_E23_T8_ECONOMY_STOP, 1, 601},
        {LIMITS_E23_T8_COMFORT_STOP, 1, 602},  {LIMITS_E23_T8_STOP_MAX, 1, 603},
        {LIMITS_E24_T8_ECONOMY_STOP, 1, 611},  {LIMITS_E24_T8_COMFORT_STOP, 1, 612},
        {LIMITS_E24_T8_STOP_MAX, 1, 613},
    };
    // The settings are written once, because the commands in this table change the limits of the
    // edit and not the settings; between cases the configuration alone is rewritten.
    Set(settings);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << ", configuration " << +c.configuration);
        variable.CONFIGURATION = c.configuration;
        Run(c.code);
        // The minimum is 200 throughout, so the maximum alone tells the cases apart. For the
        // economy start temperature it is 501 - 50 = 451, in configuration 1 as well as in 10.
        EXPECT_EQ(EditLimits(), std::make_pair(200, c.maximum));
    }
    // The real-estate pair of the start temperatures takes the T8 maximum when it is lower.
    Set({{ID_DHW_E21_T3_ECONOMY_START_TEMP, 800}});
    variable.CONFIGURATION = 7;
    Run(LIMITS_T3_ECONOMY_START);
    EXPECT_EQ(EditLimits(), std::make_pair(200, 690));
    variable.CONFIGURATION = 1;
    Run(LIMITS_T3_ECONOMY_START);
    EXPECT_EQ(EditLimits(), std::make_pair(200, 601));
}

TEST_F(MenuCommands, StepTablesStepTheNextEdit)
{
    struct Case {
        uint16_t code;
        int32_t value;
        int32_t up, down;
    };
    // At a boundary the step depends on the direction, because a step down belongs to the range
    // below. In the growing table, 100 goes up by 10 but down by 1 to 99, and 500 goes up by 50
    // but down by 10. For codes with gaps the step is the distance to the neighbour: 10 + 245 =
    // 255, and brand 4 reaches 1 and 7 with steps of 3.
    const Case cases[] = {
        {STEPS_10, 0, 10, 10},       {STEPS_100, 50, 100, 100},     {STEPS_5, -7, 5, 5},
        {STEPS_170, 0, 170, 170},    {STEPS_50, 0, 50, 50},         {STEPS_15, 0, 15, 15},
        {STEPS_25, 0, 25, 25},       {STEPS_GROWING, 99, 1, 1},     {STEPS_GROWING, 100, 10, 1},
        {STEPS_GROWING, 500, 50, 10}, {STEPS_GROWING, 1000, 100, 50}, {STEPS_200_THEN_5, 0, 200, 200},
        {STEPS_200_THEN_5, 200, 5, 200}, {STEPS_100_THEN_1, 100, 1, 100}, {STEPS_100_THEN_1, 150, 1, 1},
        // Codes with gaps: 10 up to 255 (none chosen) and back, the brands 1, 4 and 7.
        {CODES_CONFIGURATION, 10, 245, 1}, {CODES_CONFIGURATION, 255, 245, 245}, {CODES_BRAND, 4, 3, 3},
        {CODES_BRAND, 7, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " at " << c.value);
        // The options are reset for each case, so a command that installs no step table cannot
        // pass on the one left by the case before.
        SETVARIABLE_UI_ResetOptions();
        Run(c.code);
        EXPECT_EQ(SETVARIABLE_UI_GetStep(c.value, 1), c.up);
        EXPECT_EQ(SETVARIABLE_UI_GetStep(c.value, -1), c.down);
    }
}

TEST_F(MenuCommands, ValueTextsNameTheValuesOfTheNextEdit)
{
    using Texts = std::vector<std::pair<int32_t, int16_t>>;
    // A pair holds a value and the number of its text. The comparison covers the whole table with
    // its order and length, so an added, missing or swapped entry fails as well.
    const std::pair<uint16_t, Texts> cases[] = {
        {TEXTS_ROOM_PROGRAMS, {{0, 2243}, {1, 1176}, {2, 1177}, {3, 1178}, {4, 1179}, {5, 1180}, {6, 1181}}},
        {TEXTS_DAYS, {{0, 412}, {1, 319}, {2, 320}, {3, 321}, {4, 322}, {5, 323}, {6, 324}, {7, 325}, {8, 879}}},
        {TEXTS_COOLING_ROOM_SENSOR, {{0, 412}, {1, 2392}, {2, 2391}}},
        {TEXTS_ROOM_PROGRAM_MODES, {{0, 1182}, {1, 2472}, {2, 2473}, {3, 2474}}},
        {TEXTS_OFF_AT_0, {{0, 414}}},
        {TEXTS_CIRCUIT_MODES, {{0, 414}, {1, 418}, {2, 2078}, {3, 2077}}},
        {TEXTS_POOL_MODES, {{0, 2182}, {1, 2184}, {2, 2183}}},
        {TEXTS_DHW_PROGRAMS, {{0, 1175}, {1, 1176}, {2, 1177}, {3, 1178}, {4, 1179}, {5, 1180}, {6, 1181}}},
        {TEXTS_NO_AT_0, {{0, 2260}}},
        {TEXTS_COOLING_FLOW_SENSOR, {{0, 2394}, {1, 2393}}},
        {TEXTS_HEATING_SEASON_MODES, {{0, 413}, {1, 1182}, {2, 414}}},
        {TEXTS_DHW_PROGRAM_MODES, {{0, 1182}, {1, 2476}, {2, 2477}}},
        {TEXTS_NO_YES_BOTH, {{0, 2260}, {1, 2685}, {2, 2684}}},
        {TEXTS_SCREED_HEAT_SOURCES, {{0, 2745}, {1, 2746}, {2, 2747}}},
        {TEXTS_VALVE_OUTPUTS, {{0, 3546}, {1, 3547}}},
    };
    for (const auto& [code, texts] : cases) {
        SCOPED_TRACE(code);
        const SetVariableValueTexts* table = DISPLAY_ValueTexts(code);
        // A missing table ends the test here, since the loop below reads through the pointer.
        ASSERT_NE(table, nullptr);
        Texts found;
        for (uint8_t i = 0; i < table->count; ++i) {
            found.emplace_back(table->entries[i].value, table->entries[i].text);
        }
        EXPECT_EQ(found, texts);
        // The first half reads the table directly; this half checks that the command also installs
        // it. The reset comes first, so the text found cannot stem from the previous code, and one
        // entry is enough to recognise the table.
        SETVARIABLE_UI_ResetOptions();
        SETVARIABLE_UI_SetVariable(ID_DHW_TIMEPROGRAM);
        Run(code);
        EXPECT_EQ(SETVARIABLE_UI_FindValueText(texts[0].first), texts[0].second) << "installed for the next edit";
    }
    // A code that sets steps has no value texts, and the lookup answers it with a null pointer.
    EXPECT_EQ(DISPLAY_ValueTexts(STEPS_10), nullptr);
}

TEST_F(MenuCommands, TheCoolingRoomSensorOffersOnlyTheSensorsThatCanBeUsed)
{
    struct Case {
        int16_t room;
        uint8_t acknowledged;
        int32_t minimum, maximum, step;
    };
    // Value 1 depends on the acknowledged sensor and value 2 on a usable room temperature. With
    // 701 and an acknowledged sensor the range ends at 1; with -11 and none, 0 alone is left. With
    // 215 and no acknowledgement the limits stay untouched, but the step from 0 is 2, which jumps
    // over value 1.
    const Case cases[] = {
        {701, 1, 0, 1, 1},     // no usable room temperature: none or E11.TT
        {-11, 0, 0, 0, 1},     // nor an acknowledged E11 T5: none
        {215, 0, kNoLimits, kNoLimits, 2},  // E11.TT skipped
        {215, 1, kNoLimits, kNoLimits, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.room << " " << +c.acknowledged);
        variable.MV_T5_ACTUAL_PRI_COOLING = c.room;
        variable.SENSORS_E11_T5_ACKNOWLEDGED = c.acknowledged;
        SETVARIABLE_UI_ResetOptions();
        // The sentinel range shows in which cases the command leaves the limits alone and
        // restricts the choice by its step instead.
        SETVARIABLE_UI_SetLimits(kNoLimits, kNoLimits);
        Run(TEXTS_COOLING_ROOM_SENSOR);
        EXPECT_EQ(EditLimits(), std::make_pair(c.minimum, c.maximum));
        EXPECT_EQ(SETVARIABLE_UI_GetStep(0, 1), c.step);
        EXPECT_EQ(SETVARIABLE_UI_FindValueText(0), 412);
    }
}

TEST_F(MenuCommands, AnEditOpensTheSetVariableScreenOrTheRunningTimePopup)
{
    MENUSYS_EnterMenu(MENUSYS_MENU_START_UP, 0);
    // The argument of the edit command is the identifier of the variable, and it has to arrive at
    // the screen that opens.
    Run(MENU_EDIT, ID_HEATING_REGULATOR_P);
    EXPECT_EQ(Stack(), std::vector<uint32_t>{DISPLAY_STATE_SET_VARIABLE});
    EXPECT_EQ(SETVARIABLE_UI_variable_index, ID_HEATING_REGULATOR_P);

    for (uint16_t id : {ID_ADDITIONAL_VALVE_RUNNING_TIME, ID_MIXING_VALVE_RUNNING_TIME_GLOBAL, ID_POOL_VALVE_RUNNING_TIME}) {
        SCOPED_TRACE(id);
        DISPLAY_ClearStates();
        // 125 seconds are 02:05, within the limits of all three variables. One turn to the left on
        // the minutes gives 185; the first release moves on to the seconds and the second one
        // stores. The screen is called directly, so the display driver does not have to run.
        VARIABLE_Set(id, 125);
        Run(MENU_EDIT, id);
        EXPECT_EQ(Stack(), std::vector<uint32_t>{DISPLAY_STATE_RUNNING_TIME});
        UI_RunningTimeScreen(true);
        Key(KEYEVENT_KNOB_LEFT);
        UI_RunningTimeScreen(false);
        Key(KEYEVENT_KNOB_RELEASE);
        UI_RunningTimeScreen(false);
        Key(KEYEVENT_KNOB_RELEASE);
        UI_RunningTimeScreen(false);
        EXPECT_EQ(VARIABLE_Get(id), 185) << "the popup edits the variable the edit named";
    }
}

TEST_F(MenuCommands, TheDynamicTextCommandFillsTheTextBufferAndOtherCodesOpenTheirScreens)
{
    variable.ACCESS_LEVEL = 1;
    // For this command the argument is a text number. The result goes into the menu's text buffer
    // and depends on the access level set just before; nothing is pushed.
    Run(MENU_DYNAMIC_TEXT, 252);
    EXPECT_STREQ(MENUSYS_GetTextBuffer(), "Installer");
    EXPECT_EQ(DISPLAY_stack_top, -1);

    Run(MENU_NOTHING);
    EXPECT_EQ(DISPLAY_stack_top, -1);
    // Codes that are display states are pushed as they come, and the later one lies on top. The
    // expected list therefore runs from the bottom of the stack upwards.
    Run(DISPLAY_STATE_MENU);
    Run(DISPLAY_STATE_SET_DATE);
    EXPECT_EQ(Stack(), (std::vector<uint32_t>{DISPLAY_STATE_MENU, DISPLAY_STATE_SET_DATE}));
}

// Every command named in the command table does its work; none is mistaken for a screen.
TEST_F(MenuCommands, EveryNamedCommandActsAndOpensNoScreenOfItsCode)
{
    std::ifstream table(std::string(ORVO_DATA_DIR) + "/menu-commands.tsv");
    std::string line;
    int commands = 0;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        unsigned code = 0;
        std::string name;
        // The order of these tests matters: the line is checked for being empty before its first
        // character is read, and the fields are extracted before the name is compared. Rows that
        // name a display state are left out, because opening a screen is what those codes are for.
        if (line.empty() || line[0] == '#' || !(fields >> code >> name) || name.rfind("DISPLAY_STATE_", 0) == 0) {
            continue;
        }
        SCOPED_TRACE(name);
        // A command may change variables and push a state, so both are put back before the next
        // one runs.
        std::memcpy(&variable, SYSVAR_defaults, sizeof variable);
        DISPLAY_ClearStates();
        // The edit command needs the identifier of a real variable as its argument; the other
        // commands get a plain 1.
        Run(static_cast<uint16_t>(code), code == MENU_EDIT ? ID_HEATING_REGULATOR_P : 1);
        // A code the callback does not know as a command would be pushed as a screen under its own
        // number. An empty stack or a different state on top, such as the restart state of a
        // circuit selection, is therefore accepted.
        EXPECT_TRUE(DISPLAY_stack_top < 0 || DISPLAY_GetTopState() != code);
        ++commands;
    }
    // If the table could not be opened, the loop would not run once and nothing above would fail;
    // the count catches that. It has to be adjusted when a command is added to the table or
    // removed.
    EXPECT_EQ(commands, 172);
    // The buzzer test among the commands starts a continuous sound. Restoring the variables does
    // not reset the buzzer's own time, so it is silenced here.
    BUZZER_Beep(0);
}

}  // namespace
