// The hot-water module beyond its check suite: staged and real-estate requests, a fixed-
// temperature plant's accumulator charged without its sensor, blocking by week program, the
// Halvorn temperatures, the boost counting down through real hours, the week program's windows
// (an interval of 0, windows across midnight, a clock set back), the detectors, the mixing valve
// Q40 on PID channel 4 and the limits after a compressor type change.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "control/additional_heat/additional_heat.h"
#include "control/dhw.h"
#include "control/sensors.h"
#include "core/alert/alert.h"
#include "core/alert/alertlog.h"
#include "core/configuration.h"
#include "core/pid.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable.h"
#include "core/sysvar/variable_access.h"
#include "core/timer.h"
#include "plant_fixture.h"

namespace {

class DhwTest : public PlantTest {
protected:
    // The controller's date variables, as the week program reads them.
    static void SetDate(uint8_t day, uint8_t weekday, uint8_t hour, uint8_t minute)
    {
        variable.DATE_YEAR = 6;
        variable.DATE_MONTH = 10;
        variable.DATE_DAY = day;
        variable.DATE_DAY_OF_WEEK = weekday;
        variable.DATE_HOUR = hour;
        variable.DATE_MIN = minute;
    }

    // The week program on `day` (8: every day) of every `week`-th week, a window of 3.0 h from `hour`.
    static void SetWeekProgram(uint8_t day, uint8_t week, uint8_t hour)
    {
        variable.XDHW_WEEKPROGRAM_DAY = day;
        variable.XDHW_WEEKPROGRAM_WEEK = week;
        variable.XDHW_WEEKPROGRAM_HOUR = hour;
        variable.XDHW_WEEKPROGRAM_MAX_TIME = 30;
    }

    // A tank well below every stop temperature.
    static void ColdTank()
    {
        variable.SENSORS_E41_T3_STATUS = 1;
        variable.SENSORS_E41_T3_TEMP = 300;
        variable.SENSORS_E42_T3_TEMP = 300;
    }

    // One step of a week-program scenario: the clock, then one update, then the request expected.
    struct WeekStep {
        uint8_t day, weekday, hour, minute;
        bool finish_warm_keeping;
        bool requested;
    };

    static void RunWeekProgram(const std::vector<WeekStep>& steps)
    {
        for (const WeekStep& step : steps) {
            SCOPED_TRACE(testing::Message() << "2006-10-" << +step.day << " " << +step.hour << ":" << +step.minute);
            SetDate(step.day, step.weekday, step.hour, step.minute);
            if (step.finish_warm_keeping) {
                TIMER_SetDone(TIMER_XDHW_WEEKPROGRAM_WARM_KEEPING);
            }
            DHW_UpdateXdhwWeekProgram();
            EXPECT_EQ(variable.XDHW_WEEKPROGRAM_REQUEST != 0, step.requested);
        }
    }
};

// ---- Requests and blocking.

TEST_F(DhwTest, E22HeatsOnlyAsASecondStageBehindE21)
{
    Configure(CONFIGURATION_LW_EXTERNAL);
    ColdTank();
    variable.DHW_E22_USER_ENABLED = 0;  // the stage follows E21's enable, not its own
    variable.SENSORS_E22_T8_STATUS = 1;
    DHW_Update();
    EXPECT_EQ(+variable.DHW_E21_REQUEST, 1);
    EXPECT_EQ(+variable.DHW_E22_REQUEST, 1);

    variable.SENSORS_E22_T8_STATUS = 0;
    DHW_Update();
    EXPECT_EQ(+variable.DHW_E22_REQUEST, 0);

    variable.SENSORS_E22_T8_STATUS = 1;
    variable.DHW_EXTERN_BLOCKED = 1;
    DHW_Update();
    EXPECT_EQ(+variable.DHW_E21_REQUEST, 0);
    EXPECT_EQ(+variable.DHW_E22_REQUEST, 0);
}

TEST_F(DhwTest, AnInvalidTankEndsEveryRequestAndExtraHotWater)
{
    Configure(CONFIGURATION_LW_ELECTRIC);
    ColdTank();
    variable.XDHW_TIME = 2;
    DHW_Update();
    ASSERT_EQ(+variable.DHW_E21_REQUEST, 1);
    ASSERT_EQ(+variable.XDHW_REQUEST, 1);

    variable.SENSORS_E41_T3_STATUS = 0;
    variable.XDHW_WEEKPROGRAM_REQUEST = 1;
    DHW_Update();
    EXPECT_EQ(+variable.DHW_E21_REQUEST, 0);
    EXPECT_EQ(+variable.XDHW_REQUEST, 0);
    EXPECT_EQ(+variable.XDHW_WEEKPROGRAM_REQUEST, 0);
}

// A fixed-temperature plant heats the house from its accumulator: without the accumulator's
// sensor, a charge starts when the mixing valve, wide open, leaves the floor's flow short, and
// ends on the unit's flow stop, or at once without the flow's sensor; extra hot water, which
// needs the tank's reading, ends.
TEST_F(DhwTest, AFixedTemperaturePlantChargesWithoutItsAccumulatorSensorWhenTheFloorFallsShort)
{
    struct Case {
        const char* what;
        int16_t flow;
        uint16_t valve_signal;  // tenths of a percent
        bool requested;
    };
    constexpr int16_t SETPOINT = 380;
    const uint16_t wide_open = variable.ADDITIONAL_PID_MAX * 10;
    const Case cases[] = {
        {"flow short, valve wide open", SETPOINT - 6, wide_open, true},
        {"flow short, valve still opening", SETPOINT - 6, static_cast<uint16_t>(wide_open - 10), false},
        {"flow within half a kelvin", SETPOINT - 5, wide_open, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Configure(CONFIGURATION_AW_FIXED_TEMP);
        ColdTank();
        variable.SENSORS_E41_T3_STATUS = 0;
        variable.SENSORS_E21_T8_STATUS = 1;
        variable.DHW_E21_REQUEST = 0;
        variable.HEATING_SETPOINT = SETPOINT;
        SetSensorTemperature(ID_SENSORS_E11_T1, c.flow);
        ADDITIONAL_HEAT_FixedTempSignal = c.valve_signal;
        DHW_Update();
        EXPECT_EQ(variable.DHW_E21_REQUEST != 0, c.requested);
    }

    // A charge started runs on, the floor no longer short, until the unit's flow reaches its stop.
    SetSensorTemperature(ID_SENSORS_E11_T1, SETPOINT);
    variable.DHW_E21_REQUEST = 1;
    variable.XDHW_REQUEST = 1;
    variable.SENSORS_E21_T8_TEMP = 300;
    DHW_Update();
    EXPECT_EQ(+variable.DHW_E21_REQUEST, 1);
    EXPECT_EQ(+variable.XDHW_REQUEST, 0);
    variable.SENSORS_E21_T8_TEMP = variable.DHW_E21_T8_STOP_TEMP;
    DHW_Update();
    EXPECT_EQ(+variable.DHW_E21_REQUEST, 0);

    // With the flow's sensor broken too, nothing measures what the valve mixes: a charge ends.
    variable.SENSORS_E21_T8_TEMP = 300;
    variable.DHW_E21_REQUEST = 1;
    VARIABLE_Set(ID_SENSORS_E11_T1, 0);
    DHW_Update();
    EXPECT_EQ(+variable.DHW_E21_REQUEST, 0);

    // So while a loose wire has it counted broken, though it reads whole between the breaks: no
    // charge starts at each contact to end at the next break.
    SetSensorTemperature(ID_SENSORS_E11_T1, SETPOINT - 6);
    variable.SENSORS_E11_T1_DISPLAY_TEMP = SENSORS_BROKEN;
    DHW_Update();
    EXPECT_EQ(+variable.DHW_E21_REQUEST, 0);
}

TEST_F(DhwTest, ExtraHotWaterNeedsAnElectricOrFixedTemperaturePlantOrAHeater)
{
    for (uint8_t configuration = 0; configuration < CONFIGURATION_COUNT; ++configuration) {
        for (uint8_t heater : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "configuration " << +configuration << ", heater " << +heater);
            Configure(configuration);
            ColdTank();
            variable.ADDITIONAL_DHW_ACKNOWLEDGED = heater;
            variable.XDHW_TIME = 1;
            DHW_previous_xdhw_time = 0;
            variable.XDHW_REQUEST = 0;
            DHW_Update();
            const bool possible = heater || (configuration != 0 && configuration != 2 && configuration != 5
                                                && configuration != 8 && configuration != 10);
            EXPECT_EQ(variable.XDHW_REQUEST != 0, possible);
        }
    }
}

TEST_F(DhwTest, RealEstateUnitsEachHeatTheirOwnTank)
{
    Configure(CONFIGURATION_LW_REALESTATE_ELECTRIC);
    for (uint16_t id : {ID_DHW_E21_USER_ENABLED, ID_DHW_E22_USER_ENABLED, ID_DHW_E23_USER_ENABLED,
             ID_DHW_E24_USER_ENABLED, ID_SENSORS_E21_T8_STATUS, ID_SENSORS_E22_T8_STATUS, ID_SENSORS_E23_T8_STATUS,
             ID_SENSORS_E24_T8_STATUS}) {
        SYSVAR_base[id] = 1;
    }
    variable.DHW_STATE_ECONOMY = 0;
    variable.SENSORS_E41_T3_STATUS = 1;
    variable.SENSORS_E41_T3_TEMP = 700;  // E41 hot: E21 and E23 rest
    variable.SENSORS_E42_T3_TEMP = 300;  // E42 cold: E22 and E24 heat
    DHW_Update_Realestate();
    EXPECT_EQ(+variable.DHW_E21_REQUEST, 0);
    EXPECT_EQ(+variable.DHW_E22_REQUEST, 1);
    EXPECT_EQ(+variable.DHW_E23_REQUEST, 0);
    EXPECT_EQ(+variable.DHW_E24_REQUEST, 1);

    variable.DHW_E24_USER_ENABLED = 0;
    DHW_Update_Realestate();
    EXPECT_EQ(+variable.DHW_E22_REQUEST, 1);
    EXPECT_EQ(+variable.DHW_E24_REQUEST, 0);

    variable.SENSORS_E41_T3_STATUS = 0;
    DHW_Update_Realestate();
    EXPECT_EQ(+variable.DHW_E22_REQUEST, 0);
}

// What withholds hot water (a block, or E21's hot water off) ends a tank's charge, but a fixed-
// temperature plant's accumulator heats the house too: it is then charged as the heating needs
// (when the mixing valve, wide open, leaves the floor's flow short), not kept at the hot water's
// temperature.
TEST_F(DhwTest, WhatWithholdsHotWaterLeavesAFixedTemperaturePlantsAccumulatorToTheHeating)
{
    struct Block {
        const char* what;
        void (*apply)();
    };
    const Block blocks[] = {
        {"the week program", [] { variable.DHW_TIMEPROGRAM_MODE = 2; }},  // always off
        {"the external input", [] { variable.DHW_EXTERN_BLOCKED = 1; }},
        {"a holiday without hot water", [] { variable.HOLIDAY_REQUEST = variable.HOLIDAY_DHW = 1; }},
        {"E21's hot water off", [] { variable.DHW_E21_USER_ENABLED = 0; }},
    };
    struct Case {
        uint8_t configuration;
        bool floor_short;
        bool requested;
    };
    const Case cases[] = {
        {CONFIGURATION_LW_FIXED_TEMP, false, false},
        {CONFIGURATION_LW_FIXED_TEMP, true, true},
        {CONFIGURATION_AW_FIXED_TEMP, true, true},
        {CONFIGURATION_LW_ELECTRIC, true, false},
    };
    constexpr int16_t SETPOINT = 380;
    for (const Block& block : blocks) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << block.what << ", configuration " << +c.configuration
                                            << (c.floor_short ? ", floor short" : ""));
            Configure(c.configuration);
            variable.DHW_TIMEPROGRAM_MODE = 1;  // always on
            variable.DHW_EXTERN_BLOCKED = variable.HOLIDAY_REQUEST = variable.HOLIDAY_DHW = 0;
            variable.DHW_E21_USER_ENABLED = 1;
            block.apply();
            ColdTank();
            variable.SENSORS_E21_T8_STATUS = 1;
            variable.SENSORS_E21_T8_TEMP = 300;
            variable.DHW_E21_REQUEST = 0;
            variable.HEATING_SETPOINT = SETPOINT;
            SetSensorTemperature(ID_SENSORS_E11_T1, c.floor_short ? SETPOINT - 6 : SETPOINT);
            ADDITIONAL_HEAT_FixedTempSignal = static_cast<uint16_t>(variable.ADDITIONAL_PID_MAX * 10);
            DHW_Update();
            EXPECT_EQ(variable.DHW_E21_REQUEST != 0, c.requested);
        }
    }

    // A charge begun runs on to the unit's flow stop, though the accumulator is still cold.
    SetSensorTemperature(ID_SENSORS_E11_T1, SETPOINT);
    Configure(CONFIGURATION_LW_FIXED_TEMP);
    variable.DHW_E21_REQUEST = 1;
    DHW_Update();
    EXPECT_EQ(+variable.DHW_E21_REQUEST, 1);
    variable.SENSORS_E21_T8_TEMP = variable.DHW_E21_T8_STOP_TEMP;
    DHW_Update();
    EXPECT_EQ(+variable.DHW_E21_REQUEST, 0);

    // With the flow's sensor broken nothing tells when the floor falls short: the cold accumulator
    // is charged as though hot water were not withheld.
    variable.SENSORS_E21_T8_TEMP = 300;
    VARIABLE_Set(ID_SENSORS_E11_T1, 0);
    DHW_Update();
    EXPECT_EQ(+variable.DHW_E21_REQUEST, 1);
}

TEST_F(DhwTest, AutomaticModeBlocksOutsideTheChosenWeekProgram)
{
    // The clock stands on Monday 12:00. Program 1 is active from 06:00 to 22:00 on Mondays,
    // program 2 from 13:00 to 14:00.
    variable.DHW_TIMEPROGRAM_1_MON = 0x4C2C;
    variable.DHW_TIMEPROGRAM_2_MON = 0x5A1C;
    struct Case {
        uint8_t mode, program, before, blocked;
    };
    const Case cases[] = {
        {0, 1, 1, 0}, {0, 2, 0, 1}, {0, 0, 1, 0}, {0, 3, 1, 0}, {1, 2, 1, 0}, {2, 1, 0, 1}, {3, 2, 1, 1}, {3, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << +c.mode << ", program " << +c.program);
        variable.DHW_TIMEPROGRAM_MODE = c.mode;
        variable.DHW_TIMEPROGRAM = c.program;
        variable.DHW_TIMECONTROLLED = c.before;
        DHW_UpdateBlocked();
        EXPECT_EQ(+variable.DHW_BLOCKED, c.blocked);
    }
}

// ---- Start and stop temperatures.

TEST_F(DhwTest, HalvornEconomyShiftsBelowTheMaximaByE21sCalculatedSetpoint)
{
    variable.UI_BRAND = BRAND_HALVORN;
    variable.DHW_CALCULATED_SETPOINT_TEMP = 700;  // above E21's start maximum 560 + offset 40
    DHW_CalcStartStopTemps(0, 1);
    EXPECT_EQ(+variable.DHW_CALCULATED_SETPOINT_TEMP, 600);
    EXPECT_EQ(+variable.DHW_E21_T3_START_TEMP, 560);
    EXPECT_EQ(+variable.DHW_E21_T3_STOP_TEMP, 565);
    EXPECT_EQ(+variable.DHW_E21_T8_STOP_TEMP, 640);

    variable.DHW_CALCULATED_SETPOINT_TEMP = 500;
    variable.DHW_E22_T3_START_MAX_TEMP = 540;
    DHW_CalcStartStopTemps(1, 1);
    EXPECT_EQ(+variable.DHW_E22_T3_START_TEMP, 440);
    EXPECT_EQ(+variable.DHW_E22_T8_STOP_TEMP, 540);

    DHW_CalcStartStopTemps(1, 0);
    EXPECT_EQ(+variable.DHW_E22_T3_START_TEMP, 540);
    EXPECT_EQ(+variable.DHW_E22_T8_STOP_TEMP, 640);
}

// A setting the hot water works out from others keeps its own limits: E21's start maximum at its
// lowest cuts the calculated setpoint only down to its own lowest (40.0 °C), and the economy
// temperatures then stay at the maxima, never above them; a flow stop maximum at its lowest cuts
// the start maximum down to its own lowest, not 8.0 K below it.
TEST_F(DhwTest, DerivedHotWaterSettingsKeepTheirOwnLimits)
{
    StartVariableStore();  // the variables' own limits
    variable.UI_BRAND = BRAND_HALVORN;
    variable.DHW_E21_T3_START_MAX_TEMP = 200;
    variable.DHW_CALCULATED_SETPOINT_TEMP = 550;
    DHW_CalcStartStopTemps(0, 1);
    EXPECT_EQ(+variable.DHW_CALCULATED_SETPOINT_TEMP, 400);
    EXPECT_EQ(+variable.DHW_E21_T3_START_TEMP, 200);
    EXPECT_EQ(+variable.DHW_E21_T8_STOP_TEMP, +variable.DHW_E21_T8_STOP_MAX_TEMP);

    variable.DHW_E21_T8_STOP_MAX_TEMP = 200;
    variable.DHW_E21_T3_START_MAX_TEMP = 560;
    DHW_LimitSettings();
    EXPECT_EQ(+variable.DHW_E21_T3_START_MAX_TEMP, 200);
}

TEST_F(DhwTest, OtherBrandsTakeTheEconomyOrComfortSettings)
{
    variable.UI_BRAND = BRAND_MORVANE;
    DHW_CalcStartStopTemps(0, 1);
    EXPECT_EQ(+variable.DHW_E21_T3_START_TEMP, 470);
    EXPECT_EQ(+variable.DHW_E21_T3_STOP_TEMP, 475);
    EXPECT_EQ(+variable.DHW_E21_T8_STOP_TEMP, 570);
    DHW_CalcStartStopTemps(0, 0);
    EXPECT_EQ(+variable.DHW_E21_T3_START_TEMP, 560);
    EXPECT_EQ(+variable.DHW_E21_T8_STOP_TEMP, 640);
}

// ---- The limits after a compressor type change.

struct TypeChange {
    uint8_t unit;
    uint8_t type;
    // The unit's flow stop maximum, start maximum, comfort flow stop and start, economy flow
    // stop and start after the change.
    int16_t limits[6];
};

class DhwLimitTest : public DhwTest, public testing::WithParamInterface<TypeChange> {};

TEST_P(DhwLimitTest, KeepsTheHotWaterLimitsBelowTheCompressorsFlowMaximum)
{
    const TypeChange& change = GetParam();
    const uint16_t type_ids[] = {ID_COMPRESSOR_E21_TYPE, ID_COMPRESSOR_E22_TYPE, ID_COMPRESSOR_E23_TYPE,
        ID_COMPRESSOR_E24_TYPE};
    const DhwUnit unit = DHW_Unit[change.unit];
    const std::vector<int32_t> e21_before{VARIABLE_Get(DHW_Unit[0].t3_start_max_temp),
        VARIABLE_Get(DHW_Unit[0].t3_economy_start_temp)};

    SYSVAR_base[type_ids[change.unit]] = change.type;
    VARIABLE_HandleChange(type_ids[change.unit]);

    const std::vector<int32_t> limits{VARIABLE_Get(unit.t8_stop_max_temp), VARIABLE_Get(unit.t3_start_max_temp),
        VARIABLE_Get(unit.t8_comfort_stop_temp), VARIABLE_Get(unit.t3_comfort_start_temp),
        VARIABLE_Get(unit.t8_economy_stop_temp), VARIABLE_Get(unit.t3_economy_start_temp)};
    EXPECT_EQ(limits, std::vector<int32_t>(std::begin(change.limits), std::end(change.limits)));
    if (change.unit != 0) {
        EXPECT_EQ(e21_before, (std::vector<int32_t>{VARIABLE_Get(DHW_Unit[0].t3_start_max_temp),
                                  VARIABLE_Get(DHW_Unit[0].t3_economy_start_temp)}));
    }
}

INSTANTIATE_TEST_SUITE_P(CompressorTypes, DhwLimitTest,
    testing::Values(TypeChange{0, 1, {640, 560, 640, 560, 570, 470}},   // flow maximum 65 °C
        TypeChange{0, 2, {640, 560, 640, 560, 570, 470}},                // 65 °C
        TypeChange{0, 3, {640, 560, 640, 560, 570, 470}},                // 70 °C: nothing to lower
        TypeChange{0, 4, {540, 460, 540, 460, 540, 460}},                // 55 °C
        TypeChange{1, 4, {540, 460, 540, 460, 540, 460}}));              // E22 only

// ---- Extra hot water.

// Extra hot water to 50.0 asked during the week program's peak to 65.0: the request runs to the
// peak's stop and comes back 5 K below it, as the peak alone does; the boost's lower stop does not
// end it above the peak's restart, to start it again the next pass.
TEST_F(DhwTest, ABoostWithALowerStopLeavesTheWeekProgramsPeakWhole)
{
    Configure(CONFIGURATION_LW_ELECTRIC);
    ColdTank();
    SetWeekProgram(8, 1, 3);
    SetDate(26, 4, 3, 0);
    variable.XDHW_STOP_TEMP = 500;
    variable.XDHW_WEEKPROGRAM_STOP_TEMP = 650;
    variable.XDHW_TIME = 3;
    const struct {
        int16_t tank;
        uint8_t requested;
    } steps[] = {{550, 1}, {605, 1}, {649, 1}, {650, 0}, {605, 0}, {600, 1}};
    for (const auto& step : steps) {
        variable.SENSORS_E41_T3_TEMP = step.tank;
        DHW_UpdateExtraHotWater();
        EXPECT_EQ(+variable.XDHW_REQUEST, step.requested) << "tank " << step.tank;
    }
}

TEST_F(DhwTest, ABoostOfThreeHoursCountsDownAsTheHoursPass)
{
    Configure(CONFIGURATION_LW_ELECTRIC);
    ColdTank();
    variable.XDHW_TIME = 3;
    Run({&DHW_task});
    EXPECT_EQ(+variable.XDHW_TIME, 3);
    EXPECT_EQ(+variable.XDHW_REQUEST, 1);
    EXPECT_TRUE(DHW_IsXdhwActive());

    // The whole hours left plus one, at each hour and one second past it; the boost ends
    // with the second after its third hour.
    std::vector<int> shown;
    for (uint32_t seconds : {3600u, 1u, 3599u, 1u, 3599u, 1u}) {
        AdvanceSeconds(seconds, {&DHW_task});
        shown.push_back(variable.XDHW_TIME);
    }
    EXPECT_EQ(shown, (std::vector<int>{3, 2, 2, 1, 1, 0}));
    EXPECT_EQ(+variable.XDHW_REQUEST, 0);
    EXPECT_FALSE(DHW_IsXdhwActive());
}

TEST_F(DhwTest, AWeekIntervalOfZeroSwitchesTheProgramOff)
{
    variable.XDHW_WEEKPROGRAM_DAY = 8;
    variable.XDHW_WEEKPROGRAM_WEEK = 0;
    ColdTank();
    SetDate(26, 4, variable.XDHW_WEEKPROGRAM_HOUR, 0);
    DHW_UpdateXdhwWeekProgram();
    EXPECT_EQ(+variable.XDHW_WEEKPROGRAM_REQUEST, 0);

    variable.XDHW_WEEKPROGRAM_REQUEST = 1;
    variable.XDHW_WEEKPROGRAM_FAILED = 1;
    DHW_UpdateXdhwWeekProgram();
    EXPECT_EQ(+variable.XDHW_WEEKPROGRAM_REQUEST, 0);
    EXPECT_EQ(+variable.XDHW_WEEKPROGRAM_FAILED, 0);
}

TEST_F(DhwTest, TheHoursAfterMidnightBelongToThePreviousDaysWindow)
{
    // Fridays from 23:00 to 02:00: Friday's early hours end Thursday's window, which is none.
    SetWeekProgram(5, 1, 23);
    ColdTank();
    RunWeekProgram({
        {27, 5, 0, 30, false, false},
        {27, 5, 23, 0, false, true},
        {28, 6, 1, 0, false, true},
        {28, 6, 2, 0, false, true},
        {28, 6, 2, 1, false, false},
    });
    EXPECT_EQ(+variable.XDHW_WEEKPROGRAM_FAILED, 1);
}

TEST_F(DhwTest, AWindowWhoseWarmKeepingIsDoneStartsNoSecondCycle)
{
    // Thursdays from 23:00 to 02:00.
    SetWeekProgram(4, 1, 23);
    ColdTank();
    RunWeekProgram({
        {26, 4, 23, 0, false, true},
        {26, 4, 23, 30, true, false},   // warm keeping done before midnight
        {27, 5, 0, 30, false, false},   // still the same window
        {26, 4, 23, 40, false, false},  // the clock set back into it
        {26, 4, 22, 0, false, false},   // and back before it
        {26, 4, 23, 0, false, false},
        {2, 4, 23, 0, false, true},     // a week later: a new window
    });
    EXPECT_EQ(+variable.XDHW_WEEKPROGRAM_FAILED, 0);
}

TEST_F(DhwTest, AWindowOpensAgainTheNextDay)
{
    // Every day from 07:00 to 10:00.
    SetWeekProgram(8, 1, 7);
    ColdTank();
    RunWeekProgram({
        {26, 4, 7, 0, false, true},
        {26, 4, 8, 0, true, false},
        {26, 4, 11, 0, false, false},
        {27, 5, 7, 0, false, true},
    });
}

TEST_F(DhwTest, PeakFailureIsReportedUntilAcknowledged)
{
    DHW_Init();
    variable.DHW_E21_USER_ENABLED = 1;
    variable.XDHW_WEEKPROGRAM_FAILED = 1;
    EXPECT_TRUE(DHW_PeakFailureDetector());
    EXPECT_FALSE(DHW_PeakFailureDetector());  // not raised by the engine yet

    ALERT_Set(aID_HOT_WATER_PEAK_FAILURE);
    EXPECT_TRUE(DHW_PeakFailureDetector());
    ALERT_Acknowledge(aID_HOT_WATER_PEAK_FAILURE);
    EXPECT_FALSE(DHW_PeakFailureDetector());

    variable.XDHW_WEEKPROGRAM_FAILED = 0;
    EXPECT_FALSE(DHW_PeakFailureDetector());
    variable.XDHW_WEEKPROGRAM_FAILED = 1;
    EXPECT_TRUE(DHW_PeakFailureDetector());
    DHW_Exit();
}

// ---- The protective anode.

TEST_F(DhwTest, TheAnodeDelayRunsOnlyWhileItsThreeConditionsHold)
{
    struct Case {
        uint8_t installed, input, tank_acknowledged;
    };
    const Case missing[] = {{0, 1, 1}, {1, 0, 1}, {1, 1, 0}, {0, 0, 0}};
    for (const Case& c : missing) {
        SCOPED_TRACE(testing::Message() << +c.installed << +c.input << +c.tank_acknowledged);
        variable.DHW_E41_F31_INSTALLED = c.installed;
        variable.HW_PROTECTIVE_ANODE = c.input;
        variable.SENSORS_E41_T3_ACKNOWLEDGED = c.tank_acknowledged;
        TIMER_SetDone(TIMER_DHW_PROTECTIVE_ANODE_ALERT_DELAY);
        EXPECT_FALSE(DHW_ElectricAnodeDetector());
        EXPECT_FALSE(TIMER_IsRunning(TIMER_DHW_PROTECTIVE_ANODE_ALERT_DELAY));
        EXPECT_FALSE(TIMER_IsDone(TIMER_DHW_PROTECTIVE_ANODE_ALERT_DELAY));
    }
}

TEST_F(DhwTest, TheAnodeAlertFollowsFourHoursOfTheFaultInput)
{
    DHW_Init();
    variable.DHW_E41_F31_INSTALLED = 2;  // the factory value counts as installed
    variable.HW_PROTECTIVE_ANODE = 1;
    variable.SENSORS_E41_T3_ACKNOWLEDGED = 1;
    const TaskDescriptor detector{nullptr, [] { DHW_ElectricAnodeDetector(); }, nullptr};
    Run({&detector});
    AdvanceSeconds(4 * 3600, {&detector});
    EXPECT_FALSE(DHW_ElectricAnodeDetector());
    AdvanceSeconds(1, {&detector});
    EXPECT_TRUE(DHW_ElectricAnodeDetector());

    ALERT_scan_index = aID_PROTECTIVE_ANODE;
    ALERT_Run();
    EXPECT_TRUE(ALERT_IsActive(aID_PROTECTIVE_ANODE));
    DHW_Exit();
}

// ---- The real-estate hot water: the mixing valve Q40 and alert 285.

class RealEstateDhwTest : public DhwTest {
protected:
    void SetUp() override
    {
        DhwTest::SetUp();
        Configure(CONFIGURATION_LW_REALESTATE_EXTERNAL);
        Init({&DHW_task_Realestate});
    }
};

TEST_F(RealEstateDhwTest, InitAndExitTakeTheValveChannelAndTheLowFlowAlert)
{
    EXPECT_NE(PID_channel[4], nullptr);
    EXPECT_NE(ALERT_info[aID_LOW_HOT_WATER_FLOW_E41_T1].TextTag, 0);
    EXPECT_NE(ALERT_info[aID_PROTECTIVE_ANODE].TextTag, 0);
    EXPECT_EQ(TIMER_GetInterval(TIMER_DHW_E41_T1_ALARM_DELAY), 300u);
    Exit({&DHW_task_Realestate});
    EXPECT_EQ(PID_channel[4], nullptr);
    EXPECT_EQ(ALERT_info[aID_LOW_HOT_WATER_FLOW_E41_T1].TextTag, 0);
    EXPECT_EQ(ALERT_info[aID_PROTECTIVE_ANODE].TextTag, 0);
}

TEST_F(RealEstateDhwTest, Q40FollowsChannelFourUnlessHeldOrInManualOperation)
{
    struct Case {
        uint8_t invert, manual, held;
        int q40;
    };
    const Case cases[] = {
        {0, 0, 0, 30}, {1, 0, 0, 70}, {0, 1, 0, 55}, {1, 1, 0, 55}, {0, 0, 1, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "invert " << +c.invert << ", manual " << +c.manual << ", held "
                                        << +c.held);
        PID_Preset(4, 30);
        if (c.held) {
            PID_Hold(4);
        }
        variable.DHW_E41_Q40_INVERT = c.invert;
        variable.MAN_OP = c.manual;
        variable.DHW_E41_Q40 = 55;
        DHW_RegulateQ40();
        EXPECT_EQ(+variable.DHW_E41_Q40, c.q40);
        EXPECT_FALSE(PID_IsHeld(4));  // a held channel is released for the next turn
    }
}

TEST_F(RealEstateDhwTest, TheValveOpensWhileTheHotWaterFlowIsTooCold)
{
    variable.SENSORS_E41_T1_TEMP = 450;  // setpoint 60.0 °C
    variable.DHW_E41_Q40_INVERT = 0;
    AdvanceSeconds(30, {&DHW_task_Realestate});
    EXPECT_GT(+variable.DHW_E41_Q40, 0);
    EXPECT_EQ(+variable.DHW_E41_Q40, PID_GetOutput(4));
}

TEST_F(RealEstateDhwTest, LowFlowTemperatureLatchesAfterFiveMinutesBelowItsThreshold)
{
    // Threshold: setpoint 60.0 °C less the offset of 2 K.
    variable.SENSORS_E41_T1_ACKNOWLEDGED = 1;
    variable.SENSORS_E41_T1_TEMP = 579;
    const TaskDescriptor detector{nullptr, [] { DHW_LowFlowTemperatureDetector(); }, nullptr};
    Run({&detector});
    AdvanceSeconds(300, {&detector});
    EXPECT_FALSE(DHW_LowFlowTemperatureDetector());
    AdvanceSeconds(1, {&detector});
    EXPECT_TRUE(DHW_LowFlowTemperatureDetector());

    ALERT_scan_index = aID_LOW_HOT_WATER_FLOW_E41_T1;
    ALERT_Run();
    EXPECT_TRUE(ALERT_IsActive(aID_LOW_HOT_WATER_FLOW_E41_T1));

    variable.SENSORS_E41_T1_ACKNOWLEDGED = 0;  // the latch holds whatever the sensor's state
    EXPECT_TRUE(DHW_LowFlowTemperatureDetector());
    variable.SENSORS_E41_T1_TEMP = 580;
    EXPECT_FALSE(DHW_LowFlowTemperatureDetector());
    EXPECT_FALSE(TIMER_IsRunning(TIMER_DHW_E41_T1_ALARM_DELAY));
}

TEST_F(RealEstateDhwTest, AnUnacknowledgedFlowSensorStartsNoDelay)
{
    variable.SENSORS_E41_T1_ACKNOWLEDGED = 0;
    variable.SENSORS_E41_T1_TEMP = 100;
    EXPECT_FALSE(DHW_LowFlowTemperatureDetector());
    EXPECT_FALSE(TIMER_IsRunning(TIMER_DHW_E41_T1_ALARM_DELAY));
}

}  // namespace
