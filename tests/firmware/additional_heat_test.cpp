// The additional heat where its check suites do not reach: the heater boards' shares for every
// board count, the power limits and ramps with settings of 0, the flow limitation's zone, the
// mixing valve's travel and its daily closing run, the fixed-temperature valve on a loose, held or
// broken flow sensor, the two real-estate fixed-temperature records, the immersion heater on a
// broken tank sensor, the detectors and relays that no configuration keeps after its exit, the
// power guard's currents, and additional heat alone when every unit the plant has is blocked, how
// long it lasts after a block, and the signal it takes.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "control/additional_heat/additional_heat.h"
#include "control/compressor.h"
#include "control/controller_state.h"
#include "control/sensors.h"
#include "core/communication/boardtables.h"
#include "core/communication/communication_presence.h"
#include "core/configuration.h"
#include "core/pid.h"
#include "gen/alert_catalogue.h"
#include "plant_fixture.h"

namespace {

// A flow sensor on a loose wire: broken 14 s of every minute, while the unit charging the
// accumulator stands in for it with the accumulator's water, 15 K above the flow's setpoint.
constexpr int16_t kFixedFlowSetpoint = 330;
constexpr int16_t kFixedFlow = 326;
constexpr int16_t kChargeWater = 480;
constexpr int16_t kLastWholeFlow = kFixedFlowSetpoint - 100;
constexpr uint32_t kBrokenSeconds = 14;
constexpr uint32_t kWholeSeconds = 46;
constexpr int kLooseMinutes = 10;
constexpr uint32_t kStartDelayMinutes = 60;

class AdditionalHeatTest : public PlantTest {
protected:
    static std::array<int, 4> BoardSignals()
    {
        return {variable.ADDITIONAL_ELECTRIC_SIGNAL_1, variable.ADDITIONAL_ELECTRIC_SIGNAL_2,
                variable.ADDITIONAL_ELECTRIC_SIGNAL_3, variable.ADDITIONAL_ELECTRIC_SIGNAL_4};
    }

    // With the start delay set to kStartDelayMinutes: not allowed a minute before it has run, allowed
    // a minute after.
    static void ExpectAllowedOnceTheStartDelayHasRun(const TaskDescriptor* record)
    {
        AdvanceSeconds((kStartDelayMinutes - 1) * 60, {record});
        EXPECT_EQ(+variable.ADDITIONAL_ALLOW, 0) << "within the start delay";
        AdvanceSeconds(2 * 60, {record});
        EXPECT_EQ(+variable.ADDITIONAL_ALLOW, 1) << "the start delay over";
    }

    static void SetBoardSignals(uint16_t value)
    {
        variable.ADDITIONAL_ELECTRIC_SIGNAL_1 = value;
        variable.ADDITIONAL_ELECTRIC_SIGNAL_2 = value;
        variable.ADDITIONAL_ELECTRIC_SIGNAL_3 = value;
        variable.ADDITIONAL_ELECTRIC_SIGNAL_4 = value;
    }

    // The immersion heater fitted, switching 5 K above the start temperature with 2 K of
    // hysteresis, additional heat allowed and the tank's sensor reading whole.
    static void FitImmersionHeater()
    {
        variable.ADDITIONAL_DHW_E41_T3_SETPOINT_OFFSET_TEMP = 5;
        variable.ADDITIONAL_DHW_E41_T3_SETPOINT_HYSTERESIS = 20;
        variable.ADDITIONAL_DHW_ACKNOWLEDGED = 1;
        variable.ADDITIONAL_ALLOW = 1;
        variable.SENSORS_E41_T3_STATUS = 1;
    }

    // The limited signal as the flow limitation leaves it for the higher of E21.T8 and E22.T8.
    static int Limit(int16_t t8)
    {
        ADDITIONAL_HEAT_LimitSignal(t8, 0, 650, variable.ADDITIONAL_T1_T8_LIMITATION_MAX_TEMP,
                                    variable.ADDITIONAL_T1_T8_LIMITATION_START_TEMP);
        return variable.ADDITIONAL_SIGNAL_LIMITATION;
    }

    // The flow sensor's board input reading `temperature`, and its reader's values as it leaves them.
    static void ReadFlow(int16_t temperature)
    {
        SetSensorTemperature(ID_SENSORS_E11_T1, temperature);
        variable.SENSORS_E11_T1_DISPLAY_TEMP = variable.SENSORS_E11_T1_TEMP = NTC_table[variable.SENSORS_E11_T1];
    }

    // The flow sensor shown broken with the unit's charge water standing in, its own reading `own`
    // (a count beyond the table: broken too; else whole, as while a loose wire has it held broken).
    static void ShowFlowBroken(uint16_t own = NTC_TABLE_SIZE)
    {
        variable.SENSORS_E11_T1 = own;
        variable.SENSORS_E11_T1_DISPLAY_TEMP = SENSORS_BROKEN;
        variable.SENSORS_E11_T1_TEMP = kChargeWater;
    }

    // The valve's signal after the minutes given, the sensor broken for a part of each or not at all.
    static int FixedTemperatureSignalAfter(int minutes, uint32_t broken_seconds)
    {
        const TaskDescriptor* record = &ADDITIONAL_HEAT_task_LWFixedTemp;
        for (int minute = 0; minute < minutes; ++minute) {
            ShowFlowBroken();
            AdvanceSeconds(broken_seconds, {record});
            ReadFlow(kFixedFlow);
            AdvanceSeconds(kBrokenSeconds + kWholeSeconds - broken_seconds, {record});
        }
        return PID_GetOutput(ADDITIONAL_HEAT_FIXED_TEMP_PID_CHANNEL);
    }

    // The external-heat plant's valve task started with a valve of 300 s, allowed to move and asked for
    // `signal` (tenths of a percent).
    static void StartExternalValve(uint16_t signal)
    {
        Configure(CONFIGURATION_LW_EXTERNAL);
        Init({&ADDITIONAL_HEAT_task_LWExternal});
        variable.ADDITIONAL_VALVE_RUNNING_TIME = 300;
        variable.ADDITIONAL_VALVE_ALLOW = 1;
        variable.ADDITIONAL_SIGNAL_LIMITATION = signal;
    }

    // One heater board, for E21, asked for 90 % with E21's T8 and T9 whole.
    static void FitOneHeaterBoardAskedFor900()
    {
        variable.ADDITIONAL_ALLOW = 1;
        variable.KDM4471_1_CONNECTED = 1;
        variable.ADDITIONAL_SIGNAL_LIMITATION = 900;
        variable.SENSORS_E21_T8_STATUS = variable.SENSORS_E21_T9_STATUS = 1;
        ADDITIONAL_HEAT_CountElectricBoards();
    }

    // Every board that carries `id` heard since the power-up, and present now or fallen silent.
    static void BoardsCarrying(uint16_t id, bool present)
    {
        const uint32_t lists = COMMUNICATION_ListsCarrying(static_cast<int16_t>(id));
        COMMUNICATION_heard_lists |= lists;
        SetPresence(lists, present ? 10 : 0);
    }

    // The fixed-temperature task started with a valve of 300 s and run past the valve's closing run,
    // the flow at its setpoint meanwhile.
    static void StartFixedTemperature()
    {
        Configure(CONFIGURATION_LW_FIXED_TEMP);
        variable.ADDITIONAL_VALVE_RUNNING_TIME = 300;
        variable.HEATING_SETPOINT = kFixedFlowSetpoint;
        ReadFlow(kFixedFlowSetpoint);
        Init({&ADDITIONAL_HEAT_task_LWFixedTemp});
        AdvanceSeconds(300, {&ADDITIONAL_HEAT_task_LWFixedTemp});
    }

    // The fixed-temperature valve opened for two minutes with the flow at `kLastWholeFlow`, 10 K under
    // its setpoint, and the accumulator's sensor as given; then the flow sensor breaks, the unit's
    // charge water standing in. Where the valve stood at the last whole reading.
    static uint16_t OpenTheValveThenBreakTheFlowSensor(int16_t tank, uint8_t tank_status)
    {
        StartFixedTemperature();
        variable.SENSORS_E41_T3_STATUS = tank_status;
        variable.SENSORS_E41_T3_TEMP = tank;
        ReadFlow(kLastWholeFlow);
        AdvanceSeconds(120, {&ADDITIONAL_HEAT_task_LWFixedTemp});
        ShowFlowBroken();
        return ADDITIONAL_HEAT_ValvePosition;
    }
};

// Connected boards (bit k for board k + 1), the limited signal, and the four board signals from
// 7 each: only the count of boards matters, and they fill one after another.
struct Distribution {
    uint8_t boards;
    uint16_t limitation;
    std::array<int, 4> signals;
};

TEST_F(AdditionalHeatTest, TheHeaterBoardsFillInBoardOrderForEveryBoardCount)
{
    const Distribution cases[] = {
        {0b0000, 500, {7, 7, 7, 7}},
        {0b0001, 700, {700, 7, 7, 7}},
        {0b0100, 700, {700, 7, 7, 7}},
        {0b0011, 300, {600, 0, 0, 0}},
        {0b0011, 700, {1000, 400, 0, 0}},
        {0b0111, 500, {1000, 500, 0, 0}},
        {0b0111, 900, {1000, 1000, 700, 0}},
        {0b1111, 600, {1000, 1000, 400, 0}},
        {0b1111, 900, {1000, 1000, 1000, 600}},
        {0b1111, 1000, {1000, 1000, 1000, 1000}},
    };
    variable.ADDITIONAL_ALLOW = 1;
    for (const Distribution& distribution : cases) {
        variable.KDM4471_1_CONNECTED = distribution.boards & 1;
        variable.KDM4471_2_CONNECTED = distribution.boards >> 1 & 1;
        variable.KDM4471_3_CONNECTED = distribution.boards >> 2 & 1;
        variable.KDM4471_4_CONNECTED = distribution.boards >> 3 & 1;
        variable.ADDITIONAL_SIGNAL_LIMITATION = distribution.limitation;
        SetBoardSignals(7);
        ADDITIONAL_HEAT_CountElectricBoards();
        ADDITIONAL_HEAT_DistributeElectric();
        EXPECT_EQ(BoardSignals(), distribution.signals)
            << "boards " << int{distribution.boards} << ", signal " << distribution.limitation;
    }

    variable.ADDITIONAL_ALLOW = 0;
    variable.KDM4471_1_CONNECTED = 0;
    ADDITIONAL_HEAT_CountElectricBoards();
    ADDITIONAL_HEAT_DistributeElectric();
    EXPECT_EQ(BoardSignals(), (std::array<int, 4>{0, 0, 0, 0})) << "not allowed: every board off, connected or not";
}

// A heater board warms the water of the unit of its number. While neither of that unit's T8 and T9
// is usable, nothing would stop the board boiling the water: it stays off, and the other boards
// keep their shares. A board whose unit the plant does not have follows the signal as before.
TEST_F(AdditionalHeatTest, AHeaterBoardStaysOffWhileItsUnitsWaterIsUnmeasured)
{
    const struct {
        const char* name;
        uint8_t* t8_status;
        uint8_t* t9_status;
        uint8_t unit_board;  // IOB37702_2_LW_CONNECTED
        std::array<int, 4> signals;
    } cases[] = {
        {"E21's T8 and T9 broken", &variable.SENSORS_E21_T8_STATUS, &variable.SENSORS_E21_T9_STATUS, 0,
         {0, 1000, 1000, 600}},
        {"E22's T8 and T9 broken", &variable.SENSORS_E22_T8_STATUS, &variable.SENSORS_E22_T9_STATUS, 1,
         {1000, 0, 1000, 600}},
        {"E21's T8 alone broken", &variable.SENSORS_E21_T8_STATUS, &variable.SENSORS_E21_T8_STATUS, 0,
         {1000, 1000, 1000, 600}},
        {"no unit E22", &variable.SENSORS_E22_T8_STATUS, &variable.SENSORS_E22_T9_STATUS, 0,
         {1000, 1000, 1000, 600}},
    };
    variable.ADDITIONAL_ALLOW = 1;
    variable.KDM4471_1_CONNECTED = variable.KDM4471_2_CONNECTED = 1;
    variable.KDM4471_3_CONNECTED = variable.KDM4471_4_CONNECTED = 1;
    variable.ADDITIONAL_SIGNAL_LIMITATION = 900;
    ADDITIONAL_HEAT_CountElectricBoards();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        variable.IOB37702_2_LW_CONNECTED = c.unit_board;
        *c.t8_status = *c.t9_status = 0;
        ADDITIONAL_HEAT_DistributeElectric();
        EXPECT_EQ(BoardSignals(), c.signals);
        *c.t8_status = *c.t9_status = 1;
        ADDITIONAL_HEAT_DistributeElectric();
        EXPECT_EQ(BoardSignals(), (std::array<int, 4>{1000, 1000, 1000, 600})) << "not back with a usable sensor";
    }
}

// The unit's own board reads its T8 and T9 and runs its pump: once that board, heard since the
// power-up, has fallen silent, the readings are the water as it was and the pump is out of reach,
// and the heater in the unit's flow stays off until the board is heard again. A board never heard
// (no boards on the bus, as in a check run) changes nothing.
TEST_F(AdditionalHeatTest, AHeaterBoardStaysOffWhileItsUnitsBoardIsSilent)
{
    FitOneHeaterBoardAskedFor900();
    ADDITIONAL_HEAT_DistributeElectric();
    ASSERT_EQ(+variable.ADDITIONAL_ELECTRIC_SIGNAL_1, 900) << "no board heard";

    BoardsCarrying(ID_SENSORS_E21_T8, false);
    ADDITIONAL_HEAT_DistributeElectric();
    EXPECT_EQ(+variable.ADDITIONAL_ELECTRIC_SIGNAL_1, 0);
    EXPECT_TRUE(SENSORS_HeatCarrierUnmeasured(0));

    BoardsCarrying(ID_SENSORS_E21_T8, true);
    ADDITIONAL_HEAT_DistributeElectric();
    EXPECT_EQ(+variable.ADDITIONAL_ELECTRIC_SIGNAL_1, 900);
    EXPECT_FALSE(SENSORS_HeatCarrierUnmeasured(0));
}

// An air/water unit's T9 comes from its compressor board, T8 and the pump from its heat board. With
// the compressor board silent a T8 that reads whole still measures the water; a broken T8 standing
// in from the silent board's T9 shows the water as it was, and the heater stays off.
TEST_F(AdditionalHeatTest, AHeaterBoardStaysOffWhileItsUnitsT8StandsInFromASilentT9)
{
    FitOneHeaterBoardAskedFor900();
    BoardsCarrying(ID_SENSORS_E21_T8, false);
    BoardsCarrying(ID_SENSORS_E21_T9, false);
    variable.IOB37702_1_AW_HEAT_CONNECTED = 10;
    const struct {
        int16_t t8_reading;
        int signal;
    } cases[] = {{350, 900}, {SENSORS_BROKEN, 0}};
    for (const auto& c : cases) {
        variable.SENSORS_E21_T8_DISPLAY_TEMP = c.t8_reading;
        ADDITIONAL_HEAT_DistributeElectric();
        EXPECT_EQ(+variable.ADDITIONAL_ELECTRIC_SIGNAL_1, c.signal) << c.t8_reading;
    }
}

// A board on a loose connection is heard between its drop-outs and reads the water whole: the
// heater goes on working on it, while the unit it measures stays in alarm.
TEST_F(AdditionalHeatTest, AHeaterWorksOnABoardHeldOnALooseConnectionWhileItsUnitStaysInAlarm)
{
    FitOneHeaterBoardAskedFor900();
    BoardsCarrying(ID_SENSORS_E21_T8, true);
    HoldLoose(&variable.IOB37702_1_LW_CONNECTED);
    ADDITIONAL_HEAT_DistributeElectric();
    EXPECT_EQ(+variable.ADDITIONAL_ELECTRIC_SIGNAL_1, 900);
    EXPECT_FALSE(SENSORS_HeatCarrierUnmeasured(0));
    EXPECT_TRUE(SENSORS_HeatCarrierUnreliable(0));
}

TEST_F(AdditionalHeatTest, TheContactorsSwitchToTheHigherStepAtEachThreshold)
{
    const struct {
        uint16_t limitation;
        int contactor_1, contactor_2;
    } steps[] = {{329, 0, 0}, {330, 1, 0}, {669, 1, 0}, {670, 0, 1}, {999, 0, 1}, {1000, 1, 1}};
    for (const auto& step : steps) {
        variable.ADDITIONAL_SIGNAL_LIMITATION = step.limitation;
        ADDITIONAL_HEAT_ControlContactors();
        EXPECT_EQ(+variable.HW_CONTACTOR_1, step.contactor_1) << step.limitation;
        EXPECT_EQ(+variable.HW_CONTACTOR_2, step.contactor_2) << step.limitation;
    }
    variable.ADDITIONAL_ALARM = 1;
    ADDITIONAL_HEAT_ControlContactors();
    EXPECT_EQ(variable.HW_CONTACTOR_1 + variable.HW_CONTACTOR_2, 0) << "an alarm opens both";
}

// The power a step adds turns the regulator back at once: a signal hovering at a step's edge keeps
// the step, and the contactors leave it only 5 % below it.
TEST_F(AdditionalHeatTest, TheContactorsKeepTheirStepUntilTheSignalFallsWellBelowIt)
{
    const struct {
        uint16_t limitation;
        int contactor_1, contactor_2;
    } steps[] = {{330, 1, 0}, {320, 1, 0}, {330, 1, 0}, {281, 1, 0}, {279, 0, 0}, {320, 0, 0},
                 {1000, 1, 1}, {951, 1, 1}, {949, 0, 1}, {621, 0, 1}, {619, 1, 0}, {669, 1, 0}, {670, 0, 1}};
    for (const auto& step : steps) {
        variable.ADDITIONAL_SIGNAL_LIMITATION = step.limitation;
        ADDITIONAL_HEAT_ControlContactors();
        EXPECT_EQ(+variable.HW_CONTACTOR_1, step.contactor_1) << step.limitation;
        EXPECT_EQ(+variable.HW_CONTACTOR_2, step.contactor_2) << step.limitation;
    }
}

// The contactors heat the accumulator itself, and nothing else may stop them when the unit's flow
// never reaches its stop: above extra hot water's stop they open whatever the signal asks, and
// follow it again once the accumulator has cooled 5 K below that; a broken sensor judges nothing.
TEST_F(AdditionalHeatTest, TheContactorsOpenOnAnAccumulatorHotterThanAnyChargeAsksFor)
{
    variable.XDHW_STOP_TEMP = 650;
    variable.ADDITIONAL_SIGNAL_LIMITATION = 1000;
    variable.SENSORS_E41_T3_STATUS = 1;
    const struct {
        int16_t accumulator;
        bool closed;
    } steps[] = {{649, true}, {650, false}, {620, false}, {601, false}, {600, true}, {649, true}, {651, false}};
    for (const auto& step : steps) {
        variable.SENSORS_E41_T3_TEMP = step.accumulator;
        ADDITIONAL_HEAT_ControlContactors();
        EXPECT_EQ(variable.HW_CONTACTOR_1 + variable.HW_CONTACTOR_2, step.closed ? 2 : 0) << step.accumulator;
    }
    variable.SENSORS_E41_T3_STATUS = 0;
    variable.SENSORS_E41_T3_TEMP = 990;
    ADDITIONAL_HEAT_ControlContactors();
    EXPECT_EQ(variable.HW_CONTACTOR_1 + variable.HW_CONTACTOR_2, 2) << "a broken sensor's stale value";
}

// Manual operation has no hand setting for the contactor stages and regulates nothing: a stage
// that was heating the accumulator opens with the other heaters, its relay (inverted or not) too,
// and stays open until manual operation ends.
TEST_F(AdditionalHeatTest, ManualOperationOpensTheContactorStages)
{
    for (const uint8_t inverted : {0, 1}) {
        SCOPED_TRACE(inverted ? "relays inverted" : "relays straight");
        variable.ADDITIONAL_E71_E1_E1_INVERT = variable.ADDITIONAL_E41_E1_E1_INVERT = inverted;
        StartFixedTemperature();
        variable.HW_CONTACTOR_1 = variable.HW_CONTACTOR_2 = 1;
        variable.HW_IOB37702_DO10 = variable.HW_IOB37702_DO12 = !inverted;
        variable.MAN_OP = 1;
        AdvanceSeconds(60, {&ADDITIONAL_HEAT_task_LWFixedTemp});
        EXPECT_EQ(variable.HW_CONTACTOR_1 + variable.HW_CONTACTOR_2, 0);
        EXPECT_EQ(+variable.HW_IOB37702_DO10, inverted);
        EXPECT_EQ(+variable.HW_IOB37702_DO12, inverted);
        variable.MAN_OP = 0;
        Exit({&ADDITIONAL_HEAT_task_LWFixedTemp});
    }
}

TEST_F(AdditionalHeatTest, PowerLimitsWithoutAFullPowerAreZeroInsteadOfADivision)
{
    const struct {
        uint16_t full, power;
        int limit;
    } limits[] = {{90, 45, 500}, {90, 90, 1000}, {90, 0, 0}, {0, 45, 0}, {0, 0, 0}, {1, 135, 65535}};
    for (const auto& limit : limits) {
        variable.ADDITIONAL_TOTAL_POWER_PER_UNIT = limit.full;
        EXPECT_EQ(ADDITIONAL_HEAT_EffectLimit(limit.power), limit.limit) << limit.power << " of " << limit.full;
    }

    Configure(CONFIGURATION_LW_ELECTRIC);
    Init({&ADDITIONAL_HEAT_task_LWElectric});
    variable.ADDITIONAL_TOTAL_POWER_PER_UNIT = 0;
    ADDITIONAL_HEAT_CompressorRunning = 1;
    variable.ADDITIONAL_SIGNAL = 800;
    EXPECT_EQ(Limit(0), 0) << "no power beside the compressor";
    EXPECT_EQ(+ADDITIONAL_HEAT_EffectLimited, 1);
    Exit({&ADDITIONAL_HEAT_task_LWElectric});
}

TEST_F(AdditionalHeatTest, ThePowerLimitBesideACompressorReleasesThreePercentBelowIt)
{
    Configure(CONFIGURATION_LW_ELECTRIC);
    Init({&ADDITIONAL_HEAT_task_LWElectric});
    ADDITIONAL_HEAT_CompressorRunning = 1;
    const struct {
        uint16_t signal;
        int limitation, limited;
    } passes[] = {{1000, 500, 1}, {480, 500, 1}, {471, 500, 1}, {470, 470, 0}};
    for (const auto& pass : passes) {
        variable.ADDITIONAL_SIGNAL = pass.signal;
        variable.ADDITIONAL_SIGNAL_PID = pass.signal;
        EXPECT_EQ(Limit(0), pass.limitation) << pass.signal;
        EXPECT_EQ(+ADDITIONAL_HEAT_EffectLimited, pass.limited) << pass.signal;
    }
    Exit({&ADDITIONAL_HEAT_task_LWElectric});
}

TEST_F(AdditionalHeatTest, TheFlowLimitationTakesTheSignalDownAcrossItsZone)
{
    Configure(CONFIGURATION_LW_ELECTRIC);
    variable.ADDITIONAL_SIGNAL = 1000;
    const struct {
        int16_t t8;
        int limitation;
    } zone[] = {{600, 1000}, {609, 1000}, {610, 1000}, {611, 950}, {620, 500}, {629, 50}, {630, 0}, {640, 0}};
    for (const auto& point : zone) {
        EXPECT_EQ(Limit(point.t8), point.limitation) << point.t8;
    }
    EXPECT_EQ(+ADDITIONAL_HEAT_T8Limited, 1);

    variable.ADDITIONAL_T1_T8_LIMITATION_START_TEMP = 0;
    EXPECT_EQ(Limit(640), 1000) << "a zone of no width limits nothing: the signal passes";
    EXPECT_EQ(+ADDITIONAL_HEAT_T8Limited, 0);
}

TEST_F(AdditionalHeatTest, RampsRunTheirTimeAndATimeOfZeroJumpsToTheEnd)
{
    variable.ADDITIONAL_ONLY = 1;
    variable.HEATING_E21_REQUEST = 1;
    variable.ADDITIONAL_ONLY_RAMP_TIME = 3;
    ADDITIONAL_HEAT_RampOnlyAndPool();
    for (int tick = 1; tick <= 180; ++tick) {
        ADDITIONAL_HEAT_RampTick();
    }
    EXPECT_EQ(ADDITIONAL_HEAT_RampValue, 990);
    ADDITIONAL_HEAT_RampTick();
    EXPECT_EQ(ADDITIONAL_HEAT_RampValue, 1000) << "the 181st tick ends the ramp";

    variable.ADDITIONAL_ONLY = 0;
    ADDITIONAL_HEAT_RampOnlyAndPool();
    ADDITIONAL_HEAT_RampTick();
    ASSERT_EQ(ADDITIONAL_HEAT_RampValue, 0) << "no demand: the ramp resets";

    variable.ADDITIONAL_ONLY = 1;
    variable.ADDITIONAL_ONLY_RAMP_TIME = 0;
    ADDITIONAL_HEAT_RampOnlyAndPool();
    ADDITIONAL_HEAT_RampTick();
    EXPECT_EQ(ADDITIONAL_HEAT_RampValue, 1000);

    variable.ADDITIONAL_ONLY = 0;
    variable.ADDITIONAL_POOL_ALLOW = 1;
    variable.POOL_SETPOINT_TEMP = 280;
    variable.SENSORS_E81_T82_TEMP = 300;
    variable.ADDITIONAL_POOL_RAMP_DOWN_TIME = 0;
    ADDITIONAL_HEAT_RampOnlyAndPool();
    ADDITIONAL_HEAT_RampTick();
    EXPECT_EQ(ADDITIONAL_HEAT_RampValue, 0) << "a pool ramp down of no time ends at 0";
}

TEST_F(AdditionalHeatTest, TheValveTravelsOneSecondPerSecondTowardsItsSignal)
{
    StartExternalValve(500);
    AdvanceSeconds(149);
    EXPECT_EQ(+variable.HW_ADDITIONAL_VALVE_OPEN, 1);
    AdvanceSeconds(2);
    EXPECT_EQ(ADDITIONAL_HEAT_ValvePosition, 150);
    EXPECT_EQ(variable.HW_ADDITIONAL_VALVE_OPEN + variable.HW_ADDITIONAL_VALVE_CLOSE, 0) << "at its position it rests";
    EXPECT_EQ(+variable.ADDITIONAL_VALVE_MEASUREMENT, 500);

    variable.ADDITIONAL_SIGNAL_LIMITATION = 200;
    AdvanceSeconds(90);
    EXPECT_EQ(ADDITIONAL_HEAT_ValvePosition, 60);
    EXPECT_EQ(+variable.HW_ADDITIONAL_VALVE_CLOSE, 1) << "the 90th second still closes";

    variable.ADDITIONAL_VALVE_RUNNING_TIME = 0;
    AdvanceSeconds(1);
    EXPECT_EQ(+variable.ADDITIONAL_VALVE_MEASUREMENT, 0) << "no travel without a running time";

    variable.ADDITIONAL_VALVE_ALLOW = 0;
    AdvanceSeconds(1);
    EXPECT_EQ(ADDITIONAL_HEAT_ValvePosition, 0);
    EXPECT_EQ(+variable.HW_ADDITIONAL_VALVE_CLOSE, 1);
    Exit({&ADDITIONAL_HEAT_task_LWExternal});
}

// The exercise run drives the valve's relays itself: the count follows the travel, so that
// regulation takes the valve back from where the exercise left it.
TEST_F(AdditionalHeatTest, TheValveCountFollowsTheExerciseRunsTravel)
{
    StartExternalValve(500);
    AdvanceSeconds(151);
    ASSERT_EQ(ADDITIONAL_HEAT_ValvePosition, 150);

    variable.CONTROLLER_STATE = DT_EXERCISE;
    variable.HW_ADDITIONAL_VALVE_OPEN = 1;
    variable.HW_ADDITIONAL_VALVE_CLOSE = 0;
    AdvanceSeconds(200);
    EXPECT_EQ(ADDITIONAL_HEAT_ValvePosition, 300) << "opened by the exercise, as far as the valve goes";
    variable.HW_ADDITIONAL_VALVE_OPEN = 0;
    variable.HW_ADDITIONAL_VALVE_CLOSE = 1;
    AdvanceSeconds(320);
    EXPECT_EQ(ADDITIONAL_HEAT_ValvePosition, 0) << "and closed by it";
    EXPECT_EQ(+variable.ADDITIONAL_VALVE_MEASUREMENT, 0);
    Exit({&ADDITIONAL_HEAT_task_LWExternal});
}

TEST_F(AdditionalHeatTest, TheValveClosesOnceInEveryMidnightHourForItsRunningTime)
{
    StartExternalValve(1000);
    AdvanceSeconds(100);
    ASSERT_EQ(ADDITIONAL_HEAT_ValvePosition, 100);

    variable.DATE_HOUR = 0;
    ADDITIONAL_HEAT_SynchronizeValve();
    EXPECT_EQ(+ADDITIONAL_HEAT_ValveSynchronizing, 1);
    AdvanceSeconds(1);
    EXPECT_EQ(ADDITIONAL_HEAT_ValvePosition, 0) << "the closing run holds the valve closed from its start";
    EXPECT_EQ(+variable.HW_ADDITIONAL_VALVE_CLOSE, 1);

    AdvanceSeconds(299);
    ADDITIONAL_HEAT_SynchronizeValve();
    EXPECT_EQ(+ADDITIONAL_HEAT_ValveSynchronizing, 1) << "the run lasts the full running time";
    AdvanceSeconds(1);
    ADDITIONAL_HEAT_SynchronizeValve();
    EXPECT_EQ(+ADDITIONAL_HEAT_ValveSynchronizing, 0);
    EXPECT_EQ(+ADDITIONAL_HEAT_ValveSynchronized, 1);
    ADDITIONAL_HEAT_SynchronizeValve();
    EXPECT_EQ(+ADDITIONAL_HEAT_ValveSynchronizing, 0) << "one run in the hour";

    variable.DATE_HOUR = 1;
    ADDITIONAL_HEAT_SynchronizeValve();
    EXPECT_EQ(+ADDITIONAL_HEAT_ValveSynchronized, 0);
    variable.DATE_HOUR = 0;
    ADDITIONAL_HEAT_SynchronizeValve();
    EXPECT_EQ(+ADDITIONAL_HEAT_ValveSynchronizing, 1) << "the next midnight runs again";

    ADDITIONAL_HEAT_ValveSynchronizing = 0;
    ADDITIONAL_HEAT_ValveSynchronized = 0;
    variable.ADDITIONAL_VALVE_CONNECTED_OUTPUT = 1;
    ADDITIONAL_HEAT_SynchronizeValve();
    EXPECT_EQ(+ADDITIONAL_HEAT_ValveSynchronizing, 0) << "a valve on the connected output has no closing run";
    Exit({&ADDITIONAL_HEAT_task_LWExternal});
}

// The user sets the clock on from 00:59:55: the run that has just started still closes the valve
// all the way, as its count already reads closed.
TEST_F(AdditionalHeatTest, AClosingRunTheClockLeavesTheMidnightHourDuringStillLastsItsRunningTime)
{
    StartExternalValve(1000);
    AdvanceSeconds(100);
    variable.DATE_HOUR = 0;
    ADDITIONAL_HEAT_SynchronizeValve();
    AdvanceSeconds(5);

    variable.DATE_HOUR = 1;
    for (int second = 5; second <= 300; ++second) {
        ADDITIONAL_HEAT_SynchronizeValve();
        AdvanceSeconds(1);
        ASSERT_EQ(+variable.HW_ADDITIONAL_VALVE_CLOSE, 1) << "second " << second << " of the run";
    }
    ADDITIONAL_HEAT_SynchronizeValve();
    EXPECT_EQ(+ADDITIONAL_HEAT_ValveSynchronizing, 0);
    EXPECT_EQ(+ADDITIONAL_HEAT_ValveSynchronized, 0) << "the next midnight runs again";
    AdvanceSeconds(10);
    EXPECT_EQ(ADDITIONAL_HEAT_ValvePosition, 10) << "regulation takes the valve back from closed";
    Exit({&ADDITIONAL_HEAT_task_LWExternal});
}

// While the board that drives the valve's motor is silent the valve stands (a board without power
// drops its relays), and so does the count, whatever the controller would send; regulation goes
// on from it once the board is heard again.
TEST_F(AdditionalHeatTest, AValveWhoseBoardFellSilentIsCountedWhereItStands)
{
    StartExternalValve(1000);
    AdvanceSeconds(100);
    ASSERT_EQ(ADDITIONAL_HEAT_ValvePosition, 100);
    BoardsCarrying(ID_HW_ADDITIONAL_VALVE_OPEN, false);
    AdvanceSeconds(600);
    EXPECT_EQ(ADDITIONAL_HEAT_ValvePosition, 100) << "opening out of reach is not counted";
    BoardsCarrying(ID_HW_ADDITIONAL_VALVE_OPEN, true);
    AdvanceSeconds(10);
    EXPECT_EQ(ADDITIONAL_HEAT_ValvePosition, 110) << "regulation goes on from where the count stood";
    EXPECT_EQ(+variable.HW_ADDITIONAL_VALVE_OPEN, 1);

    variable.ADDITIONAL_SIGNAL_LIMITATION = 0;
    AdvanceSeconds(10);
    ASSERT_EQ(+variable.HW_ADDITIONAL_VALVE_CLOSE, 1);
    BoardsCarrying(ID_HW_ADDITIONAL_VALVE_OPEN, false);
    AdvanceSeconds(40);
    EXPECT_EQ(ADDITIONAL_HEAT_ValvePosition, 100) << "closing out of reach is not counted either";
    BoardsCarrying(ID_HW_ADDITIONAL_VALVE_OPEN, true);
    AdvanceSeconds(100);
    EXPECT_EQ(ADDITIONAL_HEAT_ValvePosition, 0);
    Exit({&ADDITIONAL_HEAT_task_LWExternal});
}

// A board on a loose connection, silent 5 s of every two minutes: the valve still opens as far
// as the signal asks and stays there, instead of being held closed by the drop-outs.
TEST_F(AdditionalHeatTest, AValveOnABoardThatDropsOutEveryFewMinutesStillOpens)
{
    StartExternalValve(1000);
    for (int minute = 0; minute < 20; minute += 2) {
        AdvanceSeconds(115);
        BoardsCarrying(ID_HW_ADDITIONAL_VALVE_OPEN, false);
        AdvanceSeconds(5);
        BoardsCarrying(ID_HW_ADDITIONAL_VALVE_OPEN, true);
    }
    EXPECT_EQ(ADDITIONAL_HEAT_ValvePosition, 300);
    EXPECT_EQ(+variable.ADDITIONAL_VALVE_MEASUREMENT, 1000);
    Exit({&ADDITIONAL_HEAT_task_LWExternal});
}

TEST_F(AdditionalHeatTest, AFaultyHeatSourceClosesTheValveWithTheHeatSourceStillOn)
{
    Configure(CONFIGURATION_LW_EXTERNAL);
    Init({&ADDITIONAL_HEAT_task_LWExternal});
    variable.ADDITIONAL_ALLOW = 1;
    TIMER_SetDone(TIMER_ADDITIONAL_EXTERNAL_HEAT_VALVE_DELAY);
    TIMER_SetDone(TIMER_ADDITIONAL_SYNCH_VALVE);
    ADDITIONAL_HEAT_ControlExternal();
    ASSERT_EQ(+variable.ADDITIONAL_VALVE_ALLOW, 1);

    ALERT_info[aID_EXTERNAL_ADDITIONAL_HEAT].Timer = 0;
    ALERT_Set(aID_EXTERNAL_ADDITIONAL_HEAT);
    ADDITIONAL_HEAT_ControlExternal();
    EXPECT_EQ(+variable.ADDITIONAL_VALVE_ALLOW, 0);
    EXPECT_EQ(+variable.HW_ADDITIONAL_VALVE_CLOSE, 1);
    EXPECT_EQ(+variable.ADDITIONAL_E71_E1_E1, 1);
    Exit({&ADDITIONAL_HEAT_task_LWExternal});
}

// The valve's count starts at 0 with the task wherever the valve stands (a power cut left it open,
// say): it runs closed for its running time first, so that the count is where the valve is.
TEST_F(AdditionalHeatTest, TheFixedTemperatureValveRunsClosedForItsRunningTimeWhenItsTaskStarts)
{
    Configure(CONFIGURATION_LW_FIXED_TEMP);
    variable.ADDITIONAL_VALVE_RUNNING_TIME = 300;
    variable.HEATING_SETPOINT = kFixedFlowSetpoint;
    ReadFlow(kFixedFlowSetpoint - 100);
    Init({&ADDITIONAL_HEAT_task_LWFixedTemp});
    AdvanceSeconds(299, {&ADDITIONAL_HEAT_task_LWFixedTemp});
    EXPECT_EQ(ADDITIONAL_HEAT_ValvePosition, 0);
    EXPECT_EQ(+variable.HW_ADDITIONAL_VALVE_CLOSE, 1) << "the flow 10 K under its setpoint, and closing";
    EXPECT_EQ(+variable.HW_ADDITIONAL_VALVE_OPEN, 0);

    AdvanceSeconds(10, {&ADDITIONAL_HEAT_task_LWFixedTemp});
    EXPECT_GT(ADDITIONAL_HEAT_ValvePosition, 0) << "the closing run done, the valve opens";
    Exit({&ADDITIONAL_HEAT_task_LWFixedTemp});
}

// At a signal of 0 the run drives the valve closed, and the valve's one-second step goes with it:
// at the closed end it holds the close relay on, which would otherwise drop between the step and
// the run, each second; a step that is opening the valve finishes its second before the close
// relay comes on, never both motor relays at once; and it closes the valve counting the travel,
// whether the flow is measured or not.
TEST_F(AdditionalHeatTest, TheFixedTemperatureValvesStepGoesWithTheRunAtASignalOfZero)
{
    const TaskDescriptor* task = &ADDITIONAL_HEAT_task_LWFixedTemp;
    StartFixedTemperature();
    ReadFlow(kFixedFlowSetpoint + 100);
    AdvanceSeconds(60, {task});
    ASSERT_EQ(ADDITIONAL_HEAT_FixedTempSignal, 0);
    RunOneSecond();
    EXPECT_EQ(ADDITIONAL_HEAT_ValvePosition, 0);
    EXPECT_EQ(+variable.HW_ADDITIONAL_VALVE_CLOSE, 1) << "at the closed end, between the step and the run";

    ReadFlow(kFixedFlowSetpoint - 100);
    AdvanceSeconds(60, {task});
    const uint16_t opened = ADDITIONAL_HEAT_ValvePosition;
    ASSERT_GT(opened, 0);
    ASSERT_EQ(+variable.HW_ADDITIONAL_VALVE_OPEN, 1) << "opening a second at a time";
    PID_Preset(ADDITIONAL_HEAT_FIXED_TEMP_PID_CHANNEL, 0);
    ShowFlowBroken();
    Run({task});
    ASSERT_EQ(ADDITIONAL_HEAT_FixedTempSignal, 0) << "held at 0 while the flow sensor reads broken";
    EXPECT_EQ(+variable.HW_ADDITIONAL_VALVE_CLOSE, 0) << "the opening second goes on";

    AdvanceSeconds(opened, {task});
    EXPECT_EQ(ADDITIONAL_HEAT_ValvePosition, 0) << "unmeasured, closed with the run";
    EXPECT_EQ(+variable.HW_ADDITIONAL_VALVE_CLOSE, 1);
    EXPECT_EQ(+variable.HW_ADDITIONAL_VALVE_OPEN, 0);
    Exit({task});
}

// Screed drying allows the additional heat whatever else asks; the fixed-temperature kind regulates
// it on the accumulator's sensor, and with that sensor broken its stale value would have the
// contactors and the heater in the unit's flow heat until the water boils.
TEST_F(AdditionalHeatTest, TheFixedTemperatureKindHeatsNothingOnABrokenAccumulatorSensor)
{
    constexpr uint32_t kRegulatorRises = 900;  // seconds for the signal to close a contactor
    StartFixedTemperature();
    variable.SCREED_DRYING_ACTIVATED = 1;
    variable.SCREED_DRYING_HEAT_SOURCE = 2;
    variable.KDM4471_1_CONNECTED = 1;
    variable.SENSORS_E21_T8_STATUS = variable.SENSORS_E21_T9_STATUS = 1;
    variable.SENSORS_E41_T3_STATUS = 1;
    variable.SENSORS_E41_T3_TEMP = 475;
    AdvanceSeconds(kRegulatorRises, {&ADDITIONAL_HEAT_task_LWFixedTemp});
    ASSERT_GT(+variable.ADDITIONAL_ELECTRIC_SIGNAL_1, 0) << "a cold accumulator read: heated";
    ASSERT_GT(variable.HW_CONTACTOR_1 + variable.HW_CONTACTOR_2, 0);
    variable.SENSORS_E41_T3_STATUS = 0;
    AdvanceSeconds(2, {&ADDITIONAL_HEAT_task_LWFixedTemp});
    EXPECT_EQ(+variable.ADDITIONAL_SIGNAL_LIMITATION, 0);
    EXPECT_EQ(+variable.ADDITIONAL_ELECTRIC_SIGNAL_1, 0);
    EXPECT_EQ(variable.HW_CONTACTOR_1 + variable.HW_CONTACTOR_2, 0);
    variable.SENSORS_E41_T3_STATUS = 1;
    AdvanceSeconds(kRegulatorRises, {&ADDITIONAL_HEAT_task_LWFixedTemp});
    EXPECT_GT(variable.HW_CONTACTOR_1 + variable.HW_CONTACTOR_2, 0) << "the sensor read again";
}

// The regulator's error memory starts at 0 when its task starts: a first computation before a pass
// has released it would take the whole error for one step. Screed drying lets it regulate from the
// first pass, and after a power-up the contactors closed at full power for a second or two.
TEST_F(AdditionalHeatTest, TheRegulatorStartsFromNothingWhenItsTaskStarts)
{
    constexpr int kFirstSteps = 100;  // tenths of a percent: a few seconds of the integral
    Configure(CONFIGURATION_LW_FIXED_TEMP);
    variable.SCREED_DRYING_ACTIVATED = 1;
    variable.SCREED_DRYING_HEAT_SOURCE = 2;
    variable.SENSORS_E41_T3_STATUS = 1;
    variable.SENSORS_E41_T3_TEMP = 450;  // 16 K under what a charge of the accumulator asks for
    Init({&ADDITIONAL_HEAT_task_LWFixedTemp});
    for (int second = 1; second <= 3; ++second) {
        AdvanceSeconds(1, {&ADDITIONAL_HEAT_task_LWFixedTemp});
        EXPECT_LT(+variable.ADDITIONAL_SIGNAL_PID, kFirstSteps) << "second " << second;
        EXPECT_EQ(variable.HW_CONTACTOR_1 + variable.HW_CONTACTOR_2, 0) << "second " << second;
    }
}

TEST_F(AdditionalHeatTest, TheFixedTemperatureValveHoldsWhileTheFlowSensorReadsBroken)
{
    Configure(CONFIGURATION_LW_FIXED_TEMP);
    variable.HEATING_SETPOINT = kFixedFlowSetpoint;
    ReadFlow(kFixedFlow);
    int signals[2];
    for (const uint32_t broken : {uint32_t{0}, kBrokenSeconds}) {
        Init({&ADDITIONAL_HEAT_task_LWFixedTemp});
        signals[broken != 0] = FixedTemperatureSignalAfter(kLooseMinutes, broken);
        Exit({&ADDITIONAL_HEAT_task_LWFixedTemp});
    }
    EXPECT_NEAR(signals[1], signals[0], 1) << "the valve's signal in percent, with the loose wire and without";
}

// The signal held through a break can ask for travel the valve has not made yet (wound up while it
// could not move, or computed at a power-up): the valve stands where it is until the sensor reads.
TEST_F(AdditionalHeatTest, TheFixedTemperatureValveStandsStillWhileTheFlowSensorReadsBroken)
{
    StartFixedTemperature();
    ReadFlow(kFixedFlowSetpoint - 100);
    variable.CONTROLLER_STATE = DT_EXERCISE;
    AdvanceSeconds(300, {&ADDITIONAL_HEAT_task_LWFixedTemp});
    variable.CONTROLLER_STATE = DT_RAD;
    AdvanceSeconds(20, {&ADDITIONAL_HEAT_task_LWFixedTemp});
    const uint16_t travelled = ADDITIONAL_HEAT_ValvePosition;
    ASSERT_GT(travelled, 0) << "after the exercise run the valve travels towards the signal wound up meanwhile";
    ASSERT_GT(ADDITIONAL_HEAT_FixedTempSignal, variable.ADDITIONAL_VALVE_MEASUREMENT + 300) << "far on its way";

    ShowFlowBroken();
    AdvanceSeconds(120, {&ADDITIONAL_HEAT_task_LWFixedTemp});
    EXPECT_EQ(ADDITIONAL_HEAT_ValvePosition, travelled) << "broken, the valve stands";
    EXPECT_EQ(+variable.HW_ADDITIONAL_VALVE_OPEN, 0);

    ReadFlow(kFixedFlowSetpoint - 100);
    AdvanceSeconds(10, {&ADDITIONAL_HEAT_task_LWFixedTemp});
    EXPECT_GT(ADDITIONAL_HEAT_ValvePosition, travelled) << "reading again, it travels on";
    Exit({&ADDITIONAL_HEAT_task_LWFixedTemp});
}

// A loose wire that has the flow sensor counted as broken leaves its readings whole between the
// breaks, and the valve regulates on those: shut by a low setpoint before the sensor was held
// (alarm mode's 20 degrees, say), standing where it stood would keep the heat from the floor for
// as long as the wire stays loose.
TEST_F(AdditionalHeatTest, TheFixedTemperatureValveRegulatesOnAHeldFlowSensorsWholeReadings)
{
    StartFixedTemperature();
    variable.SENSORS_E41_T3_STATUS = 1;
    variable.SENSORS_E41_T3_TEMP = kLastWholeFlow + 350;
    variable.HEATING_SETPOINT = kLastWholeFlow - 100;
    ReadFlow(kLastWholeFlow);
    AdvanceSeconds(300, {&ADDITIONAL_HEAT_task_LWFixedTemp});
    ASSERT_EQ(ADDITIONAL_HEAT_ValvePosition, 0) << "the flow above its setpoint shuts the valve";

    variable.HEATING_SETPOINT = kFixedFlowSetpoint;
    ShowFlowBroken(NTC_TemperatureToAdc(kLastWholeFlow));
    AdvanceSeconds(120, {&ADDITIONAL_HEAT_task_LWFixedTemp});
    const uint16_t opened = ADDITIONAL_HEAT_ValvePosition;
    EXPECT_GT(opened, 20) << "held broken, the sensor's whole readings open the valve";

    ShowFlowBroken();
    AdvanceSeconds(60, {&ADDITIONAL_HEAT_task_LWFixedTemp});
    EXPECT_EQ(ADDITIONAL_HEAT_ValvePosition, opened) << "its own reading broken too, the valve stands";
    Exit({&ADDITIONAL_HEAT_task_LWFixedTemp});
}

// Broken, the sensor no longer says what the standing valve mixes in: as the accumulator grows
// hotter than it was at the last whole reading the valve closes, keeping its opening times the
// accumulator's excess over that reading, and it never opens past where it stood.
TEST_F(AdditionalHeatTest, TheFixedTemperatureValveClosesAsTheAccumulatorHeatsWhileTheFlowSensorReadsBroken)
{
    constexpr int16_t kTankThen = kLastWholeFlow + 170;
    const uint16_t stood = OpenTheValveThenBreakTheFlowSensor(kTankThen, 1);
    ASSERT_GT(stood, 20) << "with the flow 10 K under its setpoint the valve has opened";
    const struct {
        int16_t tank;
        int position;
    } steps[] = {
        {kTankThen, stood},
        {kLastWholeFlow + 340, stood / 2},
        {kLastWholeFlow + 680, stood / 4},
        {kLastWholeFlow + 340, stood / 2},
        {kTankThen, stood},
        {kTankThen - 100, stood},
    };
    for (const auto& step : steps) {
        variable.SENSORS_E41_T3_TEMP = step.tank;
        AdvanceSeconds(stood + 10, {&ADDITIONAL_HEAT_task_LWFixedTemp});
        EXPECT_EQ(ADDITIONAL_HEAT_ValvePosition, step.position) << "the accumulator at " << step.tank;
    }
    Exit({&ADDITIONAL_HEAT_task_LWFixedTemp});
}

// The accumulator's sensor broken at the flow sensor's last whole reading kept a stale reading: the
// valve stands until the accumulator reads again, then closes in proportion as it grows hotter than
// that first whole reading (the stale one, far hotter, would leave the valve open to a hot flow).
TEST_F(AdditionalHeatTest, TheFixedTemperatureValveTakesTheAccumulatorsFirstWholeReadingAfterItsSensorBroke)
{
    constexpr int16_t kStaleTank = kLastWholeFlow + 220;
    constexpr int16_t kTankBack = kLastWholeFlow + 170;
    const uint16_t stood = OpenTheValveThenBreakTheFlowSensor(kStaleTank, 0);
    ASSERT_GT(stood, 20) << "with the flow 10 K under its setpoint the valve has opened";
    const struct {
        uint8_t tank_status;
        int16_t tank;
        int position;
    } steps[] = {
        {0, kStaleTank + 340, stood},
        {1, kTankBack, stood},
        {1, kLastWholeFlow + 340, stood / 2},
        {1, kStaleTank, stood * 170 / 220},
    };
    for (const auto& step : steps) {
        variable.SENSORS_E41_T3_STATUS = step.tank_status;
        variable.SENSORS_E41_T3_TEMP = step.tank;
        AdvanceSeconds(stood + 10, {&ADDITIONAL_HEAT_task_LWFixedTemp});
        EXPECT_EQ(ADDITIONAL_HEAT_ValvePosition, step.position) << "the accumulator at " << step.tank;
    }
    Exit({&ADDITIONAL_HEAT_task_LWFixedTemp});
}

// A broken T8's stand-in, T9 plus the heater's rise, is no measurement of T8: it never shuts the
// electric heat down, however long the heater has worked. A working T8 shuts it down at once.
TEST_F(AdditionalHeatTest, ABrokenT8sStandInNeverShutsTheElectricHeatDown)
{
    const struct {
        const char* t8;
        bool broken;
        int seconds;
        bool shut_down;
    } cases[] = {{"working, at the start", false, 0, true}, {"broken, a minute into the heat", true, 60, false},
                 {"broken, ten minutes into the heat", true, 600, false}};
    variable.ADDITIONAL_ALLOW = 1;
    variable.SENSORS_E21_T8_STATUS = 1;
    variable.SENSORS_E21_T8_TEMP = 850;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t8);
        variable.SENSORS_E21_T8_DISPLAY_TEMP = c.broken ? SENSORS_BROKEN : variable.SENSORS_E21_T8_TEMP;
        variable.ADDITIONAL_ELECTRIC_SIGNAL_1 = 0;
        SENSORS_AttenuationTick();
        variable.ADDITIONAL_ELECTRIC_SIGNAL_1 = 1000;
        for (int second = 0; second < c.seconds; ++second) {
            SENSORS_AttenuationTick();
        }
        EXPECT_EQ(ADDITIONAL_HEAT_DetectT8Shutdown(), c.shut_down);
    }
}

// The real-estate fixed-temperature records, listed by no configuration, run complete passes.
TEST_F(AdditionalHeatTest, TheRealEstateFixedTemperatureRecordsAreComplete)
{
    for (const TaskDescriptor* record :
         {&ADDITIONAL_HEAT_task_LWRealestateFixedTemp, &ADDITIONAL_HEAT_task_AWRealestateFixedTemp}) {
        variable.HEATING_ADDITIONAL_SETPOINT_OFFSET = 10;
        Init({record});
        EXPECT_NE(PID_channel[ADDITIONAL_HEAT_FIXED_TEMP_PID_CHANNEL], nullptr);
        EXPECT_NE(ALERT_info[aID_ELECTRIC_HEATER_E21_E2].TextTag, 0);
        variable.DHW_E21_REQUEST = 1;
        variable.ADDITIONAL_E71_E1_E1_INVERT = 1;
        Run({record});
        EXPECT_EQ(+variable.HEATING_E21_REQUEST, 1) << "the heating request follows the tank's";
        EXPECT_EQ(+variable.HEATING_ADDITIONAL_SETPOINT, variable.XDHW_STOP_TEMP - 40);
        EXPECT_EQ(+variable.HW_IOB37702_DO10, 1 - variable.HW_CONTACTOR_1) << "contactor 1, inverted";
        EXPECT_EQ(+variable.HW_IOB37702_DO12, +variable.HW_CONTACTOR_2);
        Exit({record});
        EXPECT_EQ(PID_channel[ADDITIONAL_HEAT_FIXED_TEMP_PID_CHANNEL], nullptr);
        EXPECT_EQ(ALERT_info[aID_ELECTRIC_HEATER_E21_E2].TextTag, 0);
        variable.ADDITIONAL_E71_E1_E1_INVERT = 0;
    }
}

TEST_F(AdditionalHeatTest, TheRealEstateImmersionHeaterSwitchesAroundTheHighestStartTemperature)
{
    Configure(CONFIGURATION_LW_REALESTATE_ELECTRIC);
    variable.COMPRESSORS_CONNECTED_COUNT = 2;
    variable.DHW_E21_T3_START_TEMP = 450;
    variable.DHW_E22_T3_START_TEMP = 500;
    variable.DHW_E23_T3_START_TEMP = 600;  // not connected
    FitImmersionHeater();
    const struct {
        int16_t tank;
        int heater;
    } passes[] = {{545, 0}, {540, 1}, {555, 1}, {560, 0}, {545, 0}};
    for (const auto& pass : passes) {
        variable.SENSORS_E41_T3_TEMP = pass.tank;
        ADDITIONAL_HEAT_ControlDHW_Realestate();
        EXPECT_EQ(+variable.ADDITIONAL_E41_E1_E1, pass.heater) << pass.tank;
    }
    ALERT_RegisterCatalogued(ALERT_Catalogued(aID_HOT_WATER_HEATER_OVERHEAT), nullptr);
    variable.SENSORS_E41_T3_TEMP = 400;
    ALERT_info[aID_HOT_WATER_HEATER_OVERHEAT].Timer = 0;
    ALERT_Set(aID_HOT_WATER_HEATER_OVERHEAT);
    variable.XDHW_REQUEST = 1;
    ADDITIONAL_HEAT_ControlDHW_Realestate();
    EXPECT_EQ(+variable.ADDITIONAL_E41_E1_E1, 0) << "the overheat protection keeps it off, extra hot water or not";
}

// A broken tank sensor keeps its last reading: the immersion heater, single-unit and real-estate,
// goes off and stays off while the sensor cannot tell the water's temperature, extra hot water or
// not, and switches on that reading again once the sensor reads whole.
TEST_F(AdditionalHeatTest, TheImmersionHeaterStaysOffWhileTheTankSensorIsBroken)
{
    const struct {
        uint8_t configuration;
        void (*control)();
    } kinds[] = {{CONFIGURATION_LW_EXTERNAL, ADDITIONAL_HEAT_ControlDHW},
                 {CONFIGURATION_LW_REALESTATE_ELECTRIC, ADDITIONAL_HEAT_ControlDHW_Realestate}};
    for (const auto& kind : kinds) {
        Configure(kind.configuration);
        variable.COMPRESSORS_CONNECTED_COUNT = 1;
        variable.DHW_E21_T3_START_TEMP = 450;
        FitImmersionHeater();
        variable.SENSORS_E41_T3_TEMP = 400;
        const struct {
            uint8_t status;
            uint8_t extra_hot_water;
            int heater;
        } passes[] = {{1, 0, 1}, {0, 0, 0}, {0, 1, 0}, {1, 0, 1}};
        for (const auto& pass : passes) {
            variable.SENSORS_E41_T3_STATUS = pass.status;
            variable.XDHW_REQUEST = pass.extra_hot_water;
            kind.control();
            EXPECT_EQ(+variable.ADDITIONAL_E41_E1_E1, pass.heater)
                << "configuration " << +kind.configuration << ", sensor status " << +pass.status
                << ", extra hot water " << +pass.extra_hot_water;
        }
    }
}

// No detector of the module outlives its configuration, the overheat alarm and the external
// kind's warning included; and no relay of the base board stays closed, inverted or not, the
// mixing valve's motor included (switched off, the controller goes on sending its outputs).
TEST_F(AdditionalHeatTest, EachKindsExitLeavesNoDetectorOfTheModuleAndNoRelayClosed)
{
    const struct {
        const TaskDescriptor* record;
        uint8_t configuration;
        uint8_t inverted;
    } kinds[] = {{&ADDITIONAL_HEAT_task_LWElectric, CONFIGURATION_LW_ELECTRIC, 0},
        {&ADDITIONAL_HEAT_task_LWExternal, CONFIGURATION_LW_EXTERNAL, 0},
        {&ADDITIONAL_HEAT_task_LWFixedTemp, CONFIGURATION_LW_FIXED_TEMP, 0},
        {&ADDITIONAL_HEAT_task_LWFixedTemp, CONFIGURATION_LW_FIXED_TEMP, 1}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE("configuration " + std::to_string(kind.configuration) + ", inverted " +
                     std::to_string(kind.inverted));
        Configure(kind.configuration);
        variable.ADDITIONAL_E71_E1_E1_INVERT = kind.inverted;
        variable.ADDITIONAL_E41_E1_E1_INVERT = kind.inverted;
        Init({kind.record});
        EXPECT_NE(ALERT_info[aID_HOT_WATER_HEATER_OVERHEAT].Detector, nullptr);
        EXPECT_NE(ALERT_info[aID_ADDITIONAL_HIGH_T8].Detector, nullptr);
        variable.ADDITIONAL_E71_E1_E1 = variable.ADDITIONAL_E41_E1_E1 = 1;
        variable.HW_CONTACTOR_1 = variable.HW_CONTACTOR_2 = 1;
        variable.HW_IOB37702_DO10 = variable.HW_IOB37702_DO12 = 1 - kind.inverted;
        variable.HW_ADDITIONAL_VALVE_OPEN = variable.HW_ADDITIONAL_VALVE_CLOSE = 1;
        Exit({kind.record});
        for (uint16_t alert = 0; alert < ALERT_MAX_COUNT; ++alert) {
            EXPECT_EQ(ALERT_info[alert].TextTag, 0) << "alert " << alert;
        }
        EXPECT_EQ(+variable.HW_IOB37702_DO10, kind.inverted);
        EXPECT_EQ(+variable.HW_IOB37702_DO12, kind.inverted);
        EXPECT_EQ(variable.HW_ADDITIONAL_VALVE_OPEN + variable.HW_ADDITIONAL_VALVE_CLOSE, 0) << "the valve's motor";
    }
    variable.ADDITIONAL_E71_E1_E1_INVERT = variable.ADDITIONAL_E41_E1_E1_INVERT = 0;
}

TEST_F(AdditionalHeatTest, TheT8ShutDownComesAt80AndGoesAt75)
{
    Configure(CONFIGURATION_LW_ELECTRIC);
    Init({&ADDITIONAL_HEAT_task_LWElectric});
    variable.ADDITIONAL_ALLOW = 1;
    const struct {
        int16_t t8;
        bool active;
    } passes[] = {{799, false}, {800, true}, {751, true}, {750, false}};
    for (const auto& pass : passes) {
        variable.SENSORS_E21_T8_TEMP = pass.t8;
        ALERT_info[aID_ADDITIONAL_SHUT_DOWN_E21_T8].Timer = 0;
        ALERT_scan_index = aID_ADDITIONAL_SHUT_DOWN_E21_T8;
        ALERT_Run();
        EXPECT_EQ(ALERT_IsActive(aID_ADDITIONAL_SHUT_DOWN_E21_T8), pass.active) << pass.t8;
    }
    Exit({&ADDITIONAL_HEAT_task_LWElectric});
}

// A cold day in an air/water plant of four units: E22 and E24, whose working area ends at -10
// degrees, stand under their outdoor stop while E21 and E23 heat on with the flow far under its
// start temperature. Once the start delay has run the electric heat joins them.
TEST_F(AdditionalHeatTest, TheElectricHeatJoinsTheUnitsLeftWhenTheOthersStandUnderTheirWorkingArea)
{
    Configure(CONFIGURATION_AW_REALESTATE_ELECTRIC);
    Init({&ADDITIONAL_HEAT_task_AWRealestateElectric});
    variable.ADDITIONAL_DELAY_TIME = kStartDelayMinutes;
    variable.HEATING_E21_START_TEMP = 420;
    variable.SENSORS_E11_T1_STATUS = 1;
    variable.SENSORS_E11_T1_TEMP = 260;
    variable.HEATING_E21_REQUEST = 1;
    variable.COMPRESSORS_CONNECTED_COUNT = 4;
    variable.COMPRESSOR_E21_STATE = COMPRESSOR_STATE_HEATING;
    variable.COMPRESSOR_E22_STATE = COMPRESSOR_STATE_HEATING;
    variable.COMPRESSOR_E23_STATE = COMPRESSOR_STATE_HEATING;
    variable.COMPRESSOR_E24_STATE = COMPRESSOR_STATE_HEATING;
    variable.COMPRESSOR_E21_E1 = 1;
    variable.COMPRESSOR_E23_E1 = 1;
    variable.COMPRESSOR_E22_BLOCKED = 1;
    variable.COMPRESSOR_E24_BLOCKED = 1;
    ExpectAllowedOnceTheStartDelayHasRun(&ADDITIONAL_HEAT_task_AWRealestateElectric);
    EXPECT_EQ(+variable.ADDITIONAL_ONLY, 0) << "the units left heat beside it";
    Exit({&ADDITIONAL_HEAT_task_AWRealestateElectric});
}

// A fixed-temperature plant's unit always runs on its hot-water valve: charging the accumulator is
// how it heats the house. A charge that has run the whole start delay with the accumulator still
// under its start temperature lets the contactor stages join, as a heating unit would.
TEST_F(AdditionalHeatTest, TheFixedTemperatureStagesJoinAChargeThatRanTheStartDelay)
{
    for (const TaskDescriptor* record : {&ADDITIONAL_HEAT_task_LWFixedTemp, &ADDITIONAL_HEAT_task_AWFixedTemp}) {
        SCOPED_TRACE(record == &ADDITIONAL_HEAT_task_LWFixedTemp ? "liquid/water" : "air/water");
        Configure(record == &ADDITIONAL_HEAT_task_LWFixedTemp ? CONFIGURATION_LW_FIXED_TEMP
                                                             : CONFIGURATION_AW_FIXED_TEMP);
        Init({record});
        variable.ADDITIONAL_DELAY_TIME = kStartDelayMinutes;
        variable.DHW_E21_T3_START_TEMP = 510;
        variable.SENSORS_E41_T3_STATUS = 1;
        variable.SENSORS_E41_T3_TEMP = 300;
        variable.COMPRESSORS_CONNECTED_COUNT = 1;
        variable.COMPRESSOR_E21_STATE = COMPRESSOR_STATE_HOT_WATER;
        variable.D_VALVE_E21_Q21 = 1;
        variable.COMPRESSOR_E21_E1 = 1;
        variable.DHW_E21_REQUEST = 1;
        ExpectAllowedOnceTheStartDelayHasRun(record);
        Exit({record});
        variable.DHW_E21_REQUEST = 0;
        variable.COMPRESSOR_E21_E1 = 0;
    }
}

TEST_F(AdditionalHeatTest, ACompressorReadingCountsOnceTwoPassesAgree)
{
    Configure(CONFIGURATION_LW_ELECTRIC);
    Init({&ADDITIONAL_HEAT_task_LWElectric});
    variable.COMPRESSORS_CONNECTED_COUNT = 1;
    variable.COMPRESSOR_E21_STATE = 1;
    variable.COMPRESSOR_E21_E1 = 1;
    ADDITIONAL_HEAT_RunCommon();
    EXPECT_EQ(+ADDITIONAL_HEAT_CompressorRunning, 0);
    ADDITIONAL_HEAT_RunCommon();
    EXPECT_EQ(+ADDITIONAL_HEAT_CompressorRunning, 1);
    variable.COMPRESSOR_E21_E1 = 0;
    ADDITIONAL_HEAT_RunCommon();
    EXPECT_EQ(+ADDITIONAL_HEAT_CompressorRunning, 1);
    Exit({&ADDITIONAL_HEAT_task_LWElectric});
}

TEST_F(AdditionalHeatTest, PhaseCurrentsFollowTheTransformersThreeSegments)
{
    const struct {
        uint16_t raw;
        int8_t correction;
        int tenths;
    } currents[] = {{8, 50, 0}, {50, 0, 41}, {300, 0, 171}, {300, -20, 151}, {600, 0, 321}, {1023, 0, 563},
        {1023, -128, 435}, {10, -100, 0}};
    for (const auto& current : currents) {
        EXPECT_EQ(ADDITIONAL_HEAT_ConvertPhaseCurrent(current.raw, current.correction), current.tenths)
            << current.raw << " counts, correction " << int{current.correction};
    }
}

// Additional heat takes over alone when every compressor is blocked; a unit the plant does not
// have (beyond the count of connected compressors) counts as blocked, whatever kind of plant.
struct AloneCase {
    const char* name;
    void (*step)();
    uint8_t connected;
    std::array<uint8_t, 4> blocked;  // E21..E24
    uint8_t only;
};

TEST_F(AdditionalHeatTest, AdditionalHeatTakesOverAloneWhenEveryUnitThePlantHasIsBlocked)
{
    const AloneCase cases[] = {
        {"single unit blocked", ADDITIONAL_HEAT_UpdateOnly, 1, {1, 0, 0, 0}, 1},
        {"single unit free", ADDITIONAL_HEAT_UpdateOnly, 1, {0, 0, 0, 0}, 0},
        {"no unit", ADDITIONAL_HEAT_UpdateOnly, 0, {0, 0, 0, 0}, 1},
        {"E22 present and free", ADDITIONAL_HEAT_UpdateOnly, 2, {1, 0, 0, 0}, 0},
        {"E21 and E22 blocked", ADDITIONAL_HEAT_UpdateOnly, 2, {1, 1, 0, 0}, 1},
        {"external heat, single unit blocked", ADDITIONAL_HEAT_UpdateOnlyExternal, 1, {1, 0, 0, 0}, 1},
        {"external heat, E22 free", ADDITIONAL_HEAT_UpdateOnlyExternal, 2, {1, 0, 0, 0}, 0},
        {"three of three blocked", ADDITIONAL_HEAT_UpdateOnly_Realestate, 3, {1, 1, 1, 0}, 1},
        {"two of three blocked", ADDITIONAL_HEAT_UpdateOnly_Realestate, 3, {1, 1, 0, 0}, 0},
        {"external heat, two of two blocked", ADDITIONAL_HEAT_UpdateOnlyExternal_Realestate, 2, {1, 1, 0, 0}, 1},
    };
    variable.HEATING_E21_REQUEST = 1;
    variable.COMPRESSOR_E21_START = variable.COMPRESSOR_E22_START = 1;
    variable.COMPRESSOR_E23_START = variable.COMPRESSOR_E24_START = 1;
    for (const AloneCase& test : cases) {
        variable.COMPRESSORS_CONNECTED_COUNT = test.connected;
        variable.COMPRESSOR_E21_BLOCKED = test.blocked[0];
        variable.COMPRESSOR_E22_BLOCKED = test.blocked[1];
        variable.COMPRESSOR_E23_BLOCKED = test.blocked[2];
        variable.COMPRESSOR_E24_BLOCKED = test.blocked[3];
        test.step();
        EXPECT_EQ(+variable.ADDITIONAL_ONLY, test.only) << test.name;
    }

    // A utility block still vetoes it.
    variable.EVU_1_ACTIVE = 1;
    variable.COMPRESSORS_CONNECTED_COUNT = 1;
    variable.COMPRESSOR_E21_BLOCKED = 1;
    ADDITIONAL_HEAT_UpdateOnly();
    EXPECT_EQ(+variable.ADDITIONAL_ONLY, 0);
}

// A block of a few seconds over a running unit: additional heat takes over at once, and keeps the
// burner on until the unit may start again after its restart time, not only until the block ends.
// A takeover the utility block vetoed does not begin once that block is gone.
TEST_F(AdditionalHeatTest, TakingOverForABlockedUnitLastsUntilTheUnitMayStartAgain)
{
    constexpr uint8_t kRestartMinutes = 2;
    const auto run = [](uint32_t seconds) {
        for (uint32_t second = 0; second < seconds; ++second) {
            RunOneSecond();
            COMPRESSOR_UpdateStartPermission();
            ADDITIONAL_HEAT_task_AWExternal.run();
        }
    };
    Configure(CONFIGURATION_AW_EXTERNAL);
    Init({&ADDITIONAL_HEAT_task_AWExternal});
    variable.IOB37702_CONNECTED_BITMASK = 1;
    variable.IOB37702_1_AW_COMP_CONNECTED = 4;
    variable.COMPRESSORS_CONNECTED_COUNT = 1;
    variable.COMPRESSOR_RESTART_TIME = kRestartMinutes;
    variable.HEATING_E21_REQUEST = 1;
    variable.COMPRESSOR_E21_E1 = 1;
    run(1);
    ASSERT_EQ(+variable.HW_IOB37702_DO10, 0) << "the burner beside a running unit that has not waited long";

    // The block stops the unit, which starts its restart time, and ends 5 s later.
    variable.COMPRESSOR_E21_BLOCKED = 1;
    variable.COMPRESSOR_E21_E1 = 0;
    run(1);
    EXPECT_EQ(+variable.HW_IOB37702_DO10, 1) << "the burner takes over in the block's first second";
    run(4);
    variable.COMPRESSOR_E21_BLOCKED = 0;
    run(kRestartMinutes * 60 - 10);
    EXPECT_EQ(+variable.HW_IOB37702_DO10, 1) << "the burner while the unit's restart time runs";
    EXPECT_EQ(+variable.ADDITIONAL_ONLY, 1);
    run(10);
    EXPECT_EQ(+variable.COMPRESSOR_E21_START, 1);
    EXPECT_EQ(+variable.ADDITIONAL_ONLY, 0) << "the unit may start again: the takeover ends";

    // Under the utility block additional heat may not take over; the unit's restart time after
    // it does not make it begin.
    variable.COMPRESSOR_E21_E1 = 1;
    run(1);
    variable.EVU_1_ACTIVE = variable.COMPRESSOR_E21_BLOCKED = 1;
    variable.COMPRESSOR_E21_E1 = 0;
    run(5);
    variable.EVU_1_ACTIVE = variable.COMPRESSOR_E21_BLOCKED = 0;
    run(5);
    EXPECT_EQ(+variable.COMPRESSOR_E21_START, 0);
    EXPECT_EQ(+variable.ADDITIONAL_ONLY, 0) << "after the utility block, during the restart time";
    Exit({&ADDITIONAL_HEAT_task_AWExternal});
}

// Alone, the electric stages and the fixed-temperature plants' contactors take the ramp of additional
// heat alone (nothing while its blocking input is set); the external heat source keeps the
// regulator's signal.
struct SelectionCase {
    uint8_t configuration;
    uint8_t only;
    uint8_t extern_blocked;
    uint16_t signal;
};

TEST_F(AdditionalHeatTest, AloneTheElectricAndFixedTemperatureKindsTakeTheRampOfAdditionalHeatAlone)
{
    constexpr uint16_t kNormal = 400;
    constexpr uint16_t kAlone = 900;
    const SelectionCase cases[] = {
        {CONFIGURATION_LW_ELECTRIC, 1, 0, kAlone},   {CONFIGURATION_LW_FIXED_TEMP, 1, 0, kAlone},
        {CONFIGURATION_AW_FIXED_TEMP, 1, 0, kAlone}, {CONFIGURATION_LW_FIXED_TEMP, 1, 1, 0},
        {CONFIGURATION_LW_FIXED_TEMP, 0, 0, kNormal}, {CONFIGURATION_AW_FIXED_TEMP, 0, 1, kNormal},
        {CONFIGURATION_LW_EXTERNAL, 1, 0, kNormal},
    };
    variable.ADDITIONAL_SIGNAL_NORMAL = kNormal;
    variable.ADDITIONAL_SIGNAL_ONLY = kAlone;
    for (const SelectionCase& test : cases) {
        Configure(test.configuration);
        variable.ADDITIONAL_ONLY = test.only;
        variable.ADDITIONAL_EXTERN_BLOCKED = test.extern_blocked;
        ADDITIONAL_HEAT_SelectSignal();
        EXPECT_EQ(+variable.ADDITIONAL_SIGNAL, test.signal)
            << "configuration " << int{test.configuration} << ", alone " << int{test.only} << ", blocked "
            << int{test.extern_blocked};
    }
}

}  // namespace
