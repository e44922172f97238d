// Faults of the plant, of the grid and of the user that once ended in a plainly wrong result, each
// where it applies:
// - the modulated plant's heater making hot water sends its heat to the tank, not to the floor: under
//   the second utility block, which leaves the house and the tank to the heater, and for extra hot
//   water once the user has given it the heater; its stages open when the extra hot water ends, so
//   that it never heats beside the running compressor;
// - a flow sensor on a loose wire (broken ten seconds of every minute) latches no alert and puts no
//   unit in alarm: the stand-in is judged by the sensor's own reading from the first moment; in a
//   fixed-temperature plant the mixing valve keeps the flow at its setpoint meanwhile;
// - a power cycle from the mains switch starts the controller as a power-up does: five minutes
//   after it the flow setpoint is that of a run without it;
// - a fixed-temperature plant whose accumulator sensor reads a plausible 60 degrees never closes a
//   compressor relay for a moment only;
// - the configuration set to none, or the set-up marked incomplete, while the plant runs stops
//   every unit and every heater until the plant is configured again, when it starts afresh;
// - two power cuts a minute apart (the images closed and opened again) raise no alert: the room
//   unit's answer to the start-up request never reads as a broken room sensor; and the controller
//   regulates on the room as it is, not on an attenuated room that starts again from 0 degrees;
// - the user setting the date over a month's end rolls the month's statistics at the next store,
//   as the clock's own midnight does;
// - a tripped motor cut-out of the modulated unit stops its compressor with the alert the
//   fixed-speed units raise for it;
// - the board that reads a unit's water and runs its pump without power for hours stops the unit
//   and the heater in its flow once the controller counts it absent, so that nothing heats water
//   that cannot move, and when it is back the house comes back;
// - a unit's hot-gas sensor or an air/water unit's refrigerant sensor shorted, on a loose wire,
//   stops the unit it guards for good after its third break instead of letting it start again
//   after each, and additional heat keeps the house warm; a fixed-temperature plant's accumulator
//   sensor on one starts no unit at each break, and the accumulator's charges keep the house warm;
// - screed drying heats its floor with the heating season switched off, and while the tank, which
//   the program leaves alone, asks for hot water, the controller's state settles on every turn and
//   no charge heats the new floor through the diverting valve that stands at heating for it;
// - with the heating season switched off through a cold spell, the freeze guard heats the cold
//   floor in runs of minutes: the unit's own warm water, which the compressor's start pushes past
//   the flow sensor, does not end the guard within seconds, to start again as soon as it cooled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "control/heating_season.h"
#include "core/configuration.h"
#include "core/sysvar/sysvar.h"
#include "firmware_reset.h"
#include "gen/alert_ids.h"
#include "plant_constants.h"
#include "run_in_folder.h"

namespace {

constexpr uint32_t MINUTE = 60;
constexpr uint32_t HOUR = 3600;
constexpr double ROOM_BAND = 1.0;

// ---- The modulated plant's heater and its hot water.

constexpr int MODULATED = 0;
constexpr uint32_t BLOCK_START = 15 * MINUTE;
constexpr uint32_t BLOCK_LENGTH = 12 * HOUR;
// A tank charged within the last hours holds water above this at its sensor.
constexpr double CHARGED_TANK = 40.0;
constexpr uint32_t BOOST_START = HOUR;
constexpr uint32_t BOOST_HOURS = 3;
// The boost heats the tank to its stop temperature, 65 degrees as delivered.
constexpr double BOOSTED_TANK = 64.0;

class HeaterHotWaterTest : public FirmwareTest {};

TEST_F(HeaterHotWaterTest, TheSecondUtilityBlockLeavesTheFloorOutOfTheTanksTurns)
{
    Scenario scenario;
    scenario.variables = {{BLOCK_START, ID_EVU_2_ACTIVE, 1}};
    const LongRunReport report = RunInFolder(MODULATED, BLOCK_START + BLOCK_LENGTH, {}, scenario);
    const PlantCounts& plant = report.plant;

    EXPECT_GT(plant.energy.additional, 0.0) << "the heater did not stand in";
    const Range room = RangeFrom(plant.room_by_hour, LONGRUN_FIGURES_FROM_HOUR);
    EXPECT_LT(room.highest, report.room_setpoint + ROOM_BAND);
    EXPECT_GT(room.lowest, report.room_setpoint - ROOM_BAND);
    EXPECT_GT(RangeFrom(plant.tank_by_hour, LONGRUN_FIGURES_FROM_HOUR).lowest, CHARGED_TANK);
    EXPECT_EQ(report.reports, std::vector<std::string>{});
}

TEST_F(HeaterHotWaterTest, ExtraHotWaterGivenToTheHeaterHeatsTheTank)
{
    Scenario scenario;
    scenario.variables = {{0, ID_ADDITIONAL_DHW_ACKNOWLEDGED, 1},
                          {BOOST_START, ID_XDHW_TIME, BOOST_HOURS},
                          {BOOST_START + 1, ID_XDHW_TIME, std::nullopt}};
    const LongRunReport report = RunInFolder(MODULATED, BOOST_START + (BOOST_HOURS + 1) * HOUR, {}, scenario);
    const PlantCounts& plant = report.plant;

    const size_t boost_hour = BOOST_START / HOUR;
    EXPECT_GE(RangeFrom(plant.tank_by_hour, boost_hour).highest, BOOSTED_TANK);
    EXPECT_LT(RangeFrom(plant.room_by_hour, boost_hour).highest, report.room_setpoint + ROOM_BAND);
    EXPECT_EQ(report.reports, std::vector<std::string>{});
}

// The heater works only while the compressor stands still: in no minute after the boost does it
// add heat while the compressor runs on from the minute before.
TEST_F(HeaterHotWaterTest, TheHeatersStagesOpenWhenTheExtraHotWaterEnds)
{
    constexpr uint32_t SPAN = BOOST_START + 2 * HOUR;
    constexpr double NO_HEAT = 1e-9;  // kWh
    Scenario scenario;
    scenario.variables = {{0, ID_ADDITIONAL_DHW_ACKNOWLEDGED, 1},
                          {BOOST_START, ID_XDHW_TIME, BOOST_HOURS},
                          {BOOST_START + 1, ID_XDHW_TIME, std::nullopt}};
    const LongRunReport report = RunInFolder(MODULATED, SPAN, {}, scenario);
    const std::vector<MinuteSample>& minutes = report.minutes;
    ASSERT_GT(report.plant.energy.additional, 0.0) << "the heater never made hot water";
    for (size_t minute = BOOST_START / MINUTE; minute < minutes.size(); ++minute) {
        if (minutes[minute].compressors_ran != 0 && minutes[minute - 1].compressors_ran != 0) {
            EXPECT_LT(minutes[minute].energy.additional - minutes[minute - 1].energy.additional, NO_HEAT)
                << "the heater heated beside the compressor in minute " << minute + 1;
        }
    }
    EXPECT_EQ(report.reports, std::vector<std::string>{});
}

// ---- The flow sensor on a loose wire.

constexpr Flicker LOOSE_WIRE{1.5 * HOUR, 5.5 * HOUR, MINUTE, 10};
constexpr uint32_t FLICKER_SPAN = 6 * HOUR;
constexpr double FLICKER_ROOM_BAND = 1.5;

LongRunReport RunWithLooseFlowSensor(int configuration, const Flicker& flicker, uint32_t span)
{
    PlantFaults faults = SensorCutOff(configuration, ID_SENSORS_E11_T1);
    faults.flicker = flicker;
    return RunInFolder(configuration, span, faults);
}

class LooseFlowSensorTest : public FirmwareTest, public ::testing::WithParamInterface<int> {};

TEST_P(LooseFlowSensorTest, LatchesNothingAndKeepsTheHouseWarm)
{
    const LongRunReport report = RunWithLooseFlowSensor(GetParam(), LOOSE_WIRE, FLICKER_SPAN);

    // The sensor's own alerts and nothing else: no high flow temperature from a stand-in.
    for (const RaisedAlert& raised : LONGRUN_UnexpectedAlerts(report)) {
        EXPECT_TRUE(raised.alert == aID_SENSOR_GT1_LOW_ERROR || raised.alert == aID_SENSOR_GT1_HIGH_ERROR)
            << raised.alert << " " << raised.text;
    }
    for (size_t minute = 0; minute < report.minutes.size(); ++minute) {
        ASSERT_EQ(report.minutes[minute].units_in_alarm, 0) << "minute " << minute;
    }
    const Range room = RangeFrom(report.plant.room_by_hour, LONGRUN_FIGURES_FROM_HOUR);
    EXPECT_GT(room.lowest, report.room_setpoint - FLICKER_ROOM_BAND);
    EXPECT_EQ(report.reports, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(WhereAUnitChargesTheTank, LooseFlowSensorTest, ::testing::Values(1, 2, 3, 4, 5),
                         ConfigurationTestName);

// Broken a quarter of every minute, while the unit standing in charges the accumulator far above
// the flow's setpoint.
constexpr Flicker LOOSE_MIXED_FLOW{HOUR, 3 * HOUR, MINUTE, 14};
constexpr uint32_t MIXED_FLOW_SPAN = 3 * HOUR;
constexpr double MIXED_FLOW_BAND = 1.0;

class LooseMixedFlowSensorTest : public FirmwareTest, public ::testing::WithParamInterface<int> {};

TEST_P(LooseMixedFlowSensorTest, TheMixingValveKeepsTheFlowAtItsSetpoint)
{
    const LongRunReport report = RunWithLooseFlowSensor(GetParam(), LOOSE_MIXED_FLOW, MIXED_FLOW_SPAN);

    for (size_t minute = LOOSE_MIXED_FLOW.from_second / MINUTE; minute < report.minutes.size(); ++minute) {
        const MinuteSample& sample = report.minutes[minute];
        ASSERT_LT(sample.flow, sample.flow_setpoint + MIXED_FLOW_BAND) << "minute " << minute + 1;
    }
    EXPECT_EQ(report.reports, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(FixedTemperature, LooseMixedFlowSensorTest, ::testing::Values(3, 6), ConfigurationTestName);

// ---- A power cycle from the mains switch.

constexpr uint32_t SWITCHED_OFF = HOUR;
constexpr uint32_t SWITCHED_ON = SWITCHED_OFF + MINUTE;
constexpr uint32_t COMPARED_AT = SWITCHED_ON + 5 * MINUTE;
constexpr double SETPOINT_BAND = 1.0;

class PowerCycleTest : public FirmwareTest, public ::testing::WithParamInterface<int> {};

TEST_P(PowerCycleTest, StartsAsAPowerUpDoes)
{
    const int configuration = GetParam();
    Scenario cycle;
    cycle.variables = {{SWITCHED_OFF, ID_HW_SYSTEM_ON, 0}, {SWITCHED_ON, ID_HW_SYSTEM_ON, 1}};
    const LongRunReport unbroken = RunInFolder(configuration, COMPARED_AT + MINUTE);
    const LongRunReport cycled = RunInFolder(configuration, COMPARED_AT + MINUTE, {}, cycle);

    const double expected = At(unbroken, COMPARED_AT).flow_setpoint;
    const double setpoint = At(cycled, COMPARED_AT).flow_setpoint;
    std::printf("flow setpoint five minutes after the power-up %.1f, without the power cycle %.1f\n", setpoint,
                expected);
    EXPECT_NEAR(setpoint, expected, SETPOINT_BAND);
    EXPECT_EQ(cycled.reports, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(WithARoomSensor, PowerCycleTest, ::testing::Values(0, 1, 3, 4), ConfigurationTestName);

// ---- The fixed-temperature plants with the accumulator sensor stuck at a plausible reading.

constexpr int16_t PLAUSIBLE_ACCUMULATOR = 600;  // tenths
constexpr uint32_t STUCK_SPAN = 5 * HOUR / 2;
constexpr double SHORTEST_RUN = MINUTE;

class StuckAccumulatorSensorTest : public FirmwareTest, public ::testing::WithParamInterface<int> {};

TEST_P(StuckAccumulatorSensorTest, NoCompressorRelayClosesForAMoment)
{
    const int configuration = GetParam();
    const LongRunReport report = RunInFolder(
        configuration, STUCK_SPAN, SensorHeld(configuration, ID_SENSORS_E41_T3, PLAUSIBLE_ACCUMULATOR));
    for (int unit = 0; unit < report.Units(); ++unit) {
        const Durations& runs = report.plant.units[unit].run_times;
        EXPECT_TRUE(runs.count == 0 || runs.shortest >= SHORTEST_RUN)
            << "E2" << unit + 1 << ": " << runs.count << " runs, the shortest " << runs.shortest << " s";
    }
    EXPECT_EQ(report.reports, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(FixedTemperature, StuckAccumulatorSensorTest, ::testing::Values(3, 6), ConfigurationTestName);

// ---- The plant no longer configured while it runs.

// Every configuration's first unit runs from ten minutes after the start-up to beyond this.
constexpr uint32_t UNCONFIGURED_FROM = 30 * MINUTE;
constexpr uint32_t UNCONFIGURED_UNTIL = UNCONFIGURED_FROM + 30 * MINUTE;
// The units start again within their restart time of the tasks' new start.
constexpr uint32_t UNCONFIGURED_SPAN = UNCONFIGURED_UNTIL + 15 * MINUTE;

struct Unconfiguring {
    uint16_t variable;
    int32_t value;  // the configuration's own when negative
};
const Unconfiguring UNCONFIGURINGS[] = {{ID_CONFIGURATION, CONFIGURATION_NONE}, {ID_SETUP_COMPLETED, 0}};

class UnconfiguredTest : public FirmwareTest, public ::testing::WithParamInterface<int> {};

TEST_P(UnconfiguredTest, StopsEveryUnitAndHeaterUntilConfiguredAgain)
{
    const int configuration = GetParam();
    for (const Unconfiguring& unconfiguring : UNCONFIGURINGS) {
        SCOPED_TRACE(unconfiguring.variable);
        const int32_t configured = unconfiguring.variable == ID_CONFIGURATION ? configuration : 1;
        Scenario scenario;
        scenario.variables = {{UNCONFIGURED_FROM, unconfiguring.variable, unconfiguring.value},
                              {UNCONFIGURED_UNTIL, unconfiguring.variable, configured},
                              {UNCONFIGURED_UNTIL + 1, unconfiguring.variable, std::nullopt}};
        const LongRunReport report = RunInFolder(configuration, UNCONFIGURED_SPAN, {}, scenario);

        ASSERT_NE(At(report, UNCONFIGURED_FROM).compressors_ran, 0) << "no unit ran when the plant stopped";
        const MinuteSample& stopped = At(report, UNCONFIGURED_FROM + MINUTE);
        for (uint32_t second = UNCONFIGURED_FROM + 2 * MINUTE; second <= UNCONFIGURED_UNTIL; second += MINUTE) {
            const MinuteSample& minute = At(report, second);
            ASSERT_EQ(minute.compressors_ran, 0) << "a unit ran at minute " << second / MINUTE;
            ASSERT_EQ(minute.energy.compressors, stopped.energy.compressors) << "minute " << second / MINUTE;
            ASSERT_EQ(minute.energy.additional, stopped.energy.additional) << "minute " << second / MINUTE;
        }
        EXPECT_EQ(report.scheduled_configuration, configuration);
        EXPECT_GT(report.plant.energy.compressors, At(report, UNCONFIGURED_UNTIL).energy.compressors)
            << "the plant did not start again";
        EXPECT_EQ(report.reports, std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(EveryConfiguration, UnconfiguredTest, ::testing::Range(0, 11), ConfigurationTestName);

// ---- Power cuts.

constexpr uint32_t FIRST_CUT = 5 * MINUTE;
constexpr uint32_t CUT_LENGTH = 10;
constexpr uint32_t CUTS_SPAN = FIRST_CUT + 5 * MINUTE;

class PowerCutTest : public FirmwareTest, public ::testing::WithParamInterface<int> {};

// The controller regulates on the room as the room unit gives it: its attenuated room starts
// again from the unit's first reading after each power-up, and the flow setpoint stays as it was.
TEST_P(PowerCutTest, TwoAMinuteApartRaiseNoAlertAndKeepTheRoomAsItIs)
{
    Scenario scenario;
    scenario.power_cuts = {{FIRST_CUT, CUT_LENGTH}, {FIRST_CUT + MINUTE, CUT_LENGTH}};
    const LongRunReport report = RunInFolder(GetParam(), CUTS_SPAN, {}, scenario);
    EXPECT_TRUE(LONGRUN_UnexpectedAlerts(report).empty()) << Lines(LONGRUN_AlertLines(report));
    const double before = At(report, FIRST_CUT - MINUTE).flow_setpoint;
    const double after = At(report, CUTS_SPAN).flow_setpoint;
    EXPECT_NEAR(after, before, SETPOINT_BAND);
    EXPECT_EQ(report.reports, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EveryConfiguration, PowerCutTest, ::testing::Range(0, 11), ConfigurationTestName);

// ---- The user's month change.

// The run starts on 12 January at 20:00; the user sets the clock to 31 January 23:00, and half an
// hour later to the next day, 1 February 23:29: the store at 23:30 is February's first.
constexpr int32_t DAY = 24 * HOUR;
constexpr uint32_t TO_THE_MONTHS_END_AT = MINUTE;
constexpr int32_t TO_THE_MONTHS_END = 19 * DAY + 3 * HOUR - MINUTE;
constexpr uint32_t A_DAY_ON_AT = 30 * MINUTE;
constexpr uint32_t MONTH_SPAN = A_DAY_ON_AT + 10 * MINUTE;
constexpr uint32_t STORE_INTERVAL = 10 * MINUTE;

uint32_t E21OperatingThisMonth()
{
    return variable.STATS_E21_COMPRESSOR_HEATING_THIS_MONTH + variable.STATS_E21_COMPRESSOR_DHW_THIS_MONTH +
           variable.STATS_E21_COMPRESSOR_POOL_THIS_MONTH;
}

uint32_t E21OperatingLastMonth()
{
    return variable.STATS_E21_COMPRESSOR_HEATING_LAST_MONTH + variable.STATS_E21_COMPRESSOR_DHW_LAST_MONTH +
           variable.STATS_E21_COMPRESSOR_POOL_LAST_MONTH;
}

class UsersMonthChangeTest : public FirmwareTest, public ::testing::WithParamInterface<int> {};

// The statistics are read as the images give them back at the run's last power-up.
TEST_P(UsersMonthChangeTest, RollsTheMonthsStatisticsAtTheNextStore)
{
    Scenario scenario;
    scenario.clock_steps = {{TO_THE_MONTHS_END_AT, TO_THE_MONTHS_END}, {A_DAY_ON_AT, DAY}};
    const LongRunReport report = RunInFolder(GetParam(), MONTH_SPAN, {}, scenario);
    EXPECT_GT(E21OperatingLastMonth(), 0u) << "January's running went to February";
    EXPECT_LE(E21OperatingThisMonth(), STORE_INTERVAL);
    EXPECT_EQ(report.reports, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EveryConfiguration, UsersMonthChangeTest, ::testing::Range(0, 11), ConfigurationTestName);

// ---- The modulated unit's motor cut-outs.

// A cut-out trips while the unit heats and closes again twenty minutes later.
constexpr uint32_t CUT_OUT_AT = 20 * MINUTE;
constexpr uint32_t CUT_OUT_FOR = 20 * MINUTE;

struct MotorCutOut {
    const char* name;
    int variable;
    uint16_t alert;
};
void PrintTo(const MotorCutOut& cut_out, std::ostream* out) { *out << cut_out.name; }

class ModulatedCutOutTest : public FirmwareTest, public ::testing::WithParamInterface<MotorCutOut> {};

TEST_P(ModulatedCutOutTest, StopsTheCompressorWithItsAlertWhileTripped)
{
    const MotorCutOut& cut_out = GetParam();
    Scenario scenario;
    scenario.alarms = {{CUT_OUT_AT, cut_out.variable, true}, {CUT_OUT_AT + CUT_OUT_FOR, cut_out.variable, false}};
    const LongRunReport report = RunInFolder(MODULATED, CUT_OUT_AT + CUT_OUT_FOR, {}, scenario);

    ASSERT_NE(At(report, CUT_OUT_AT).compressors_ran, 0) << "the unit did not run when the cut-out tripped";
    for (uint32_t second = CUT_OUT_AT + 2 * MINUTE; second <= CUT_OUT_AT + CUT_OUT_FOR; second += MINUTE) {
        const MinuteSample& minute = At(report, second);
        ASSERT_EQ(minute.compressors_ran, 0) << "the compressor ran at minute " << second / MINUTE;
        ASSERT_NE(std::ranges::find(minute.active_alerts, cut_out.alert), minute.active_alerts.end())
            << "no alert at minute " << second / MINUTE;
    }
    EXPECT_EQ(report.reports, std::vector<std::string>{});
}

const MotorCutOut MOTOR_CUT_OUTS[] = {{"Compressor", ID_COMPRESSOR_E21_F11, aID_MOTOR_CUT_OUT_1_E21},
                                      {"CollectorPump", ID_COMPRESSOR_E21_F12, aID_MOTOR_CUT_OUT_2_E21}};

INSTANTIATE_TEST_SUITE_P(E21, ModulatedCutOutTest, ::testing::ValuesIn(MOTOR_CUT_OUTS),
                         [](const ::testing::TestParamInfo<MotorCutOut>& info) { return info.param.name; });

// ---- A sensor that guards a unit on a loose wire.

// The wire works loose an hour into the run; half an hour later the user acknowledges what the
// display shows, and additional heat keeps the house warm while the unit stays stopped.
constexpr Flicker LOOSE_GUARD{HOUR, 3 * HOUR, MINUTE, 10};
constexpr uint32_t LOOSE_GUARD_ACKNOWLEDGED = 3 * HOUR / 2;
constexpr uint32_t LOOSE_GUARD_WARM_AGAIN = LOOSE_GUARD_ACKNOWLEDGED + HOUR;
constexpr uint32_t LOOSE_GUARD_SPAN = 3 * HOUR;
constexpr double MOST_STARTS_AN_HOUR = 3.0;
constexpr double LOOSE_GUARD_ROOM_BAND = 1.5;
// A relay that closes for less than this chatters.
constexpr double SHORTEST_CLOSING = 3.0;

struct LooseGuard {
    int configuration;
    int variable;
    int16_t tenths = SLIDER_CUT_OFF;
};
void PrintTo(const LooseGuard& guard, std::ostream* out) { *out << guard.configuration; }

class LooseGuardTest : public FirmwareTest, public ::testing::WithParamInterface<LooseGuard> {};

TEST_P(LooseGuardTest, StopsItsUnitForGoodAndAdditionalHeatKeepsTheHouseWarm)
{
    const auto [configuration, variable, tenths] = GetParam();
    PlantFaults faults = SensorHeld(configuration, variable, tenths);
    faults.flicker = LOOSE_GUARD;
    Scenario scenario;
    scenario.acknowledgements = {LOOSE_GUARD_ACKNOWLEDGED};
    const LongRunReport report = RunInFolder(configuration, LOOSE_GUARD_SPAN, faults, scenario);

    const auto starts = std::count_if(report.compressor_switches.begin(), report.compressor_switches.end(),
                                      [](const CompressorSwitch& change) {
                                          return change.unit == 0 && change.running &&
                                                 change.second >= LOOSE_GUARD.from_second;
                                      });
    const double hours = (LOOSE_GUARD.until_second - LOOSE_GUARD.from_second) / HOUR;
    EXPECT_LE(starts, MOST_STARTS_AN_HOUR * hours) << "E21 started " << starts << " times on a loose wire";
    for (size_t minute = 0; minute < report.minutes.size(); ++minute) {
        const std::optional<RelayClosing>& closing = report.minutes[minute].shortest_closing;
        EXPECT_TRUE(!closing || closing->seconds >= SHORTEST_CLOSING)
            << RelayName(closing->relay) << " closed for " << closing->seconds << " s in minute " << minute;
    }
    EXPECT_GT(RoomFrom(report, LOOSE_GUARD_WARM_AGAIN).lowest, report.room_setpoint - LOOSE_GUARD_ROOM_BAND);
    EXPECT_EQ(report.reports, std::vector<std::string>{});
}

const LooseGuard LOOSE_GUARDS[] = {
    {0, ID_SENSORS_E21_T6}, {1, ID_SENSORS_E21_T6}, {2, ID_SENSORS_E21_T6}, {3, ID_SENSORS_E21_T6},
    {4, ID_SENSORS_E21_T6}, {5, ID_SENSORS_E21_T6}, {6, ID_SENSORS_E21_T6}, {7, ID_SENSORS_E21_T6},
    {8, ID_SENSORS_E21_T6}, {9, ID_SENSORS_E21_T6}, {10, ID_SENSORS_E21_T6},
    {3, ID_SENSORS_E41_T3}, {6, ID_SENSORS_E41_T3},
    {4, ID_SENSORS_E21_T11, SLIDER_SHORTED}, {10, ID_SENSORS_E21_T11, SLIDER_SHORTED},
};

const char* GuardName(const LooseGuard& guard)
{
    switch (guard.variable) {
    case ID_SENSORS_E21_T6:
        return "HotGas";
    case ID_SENSORS_E21_T11:
        return "ShortedRefrigerant";
    default:
        return "Accumulator";
    }
}

INSTANTIATE_TEST_SUITE_P(HotGasAndAccumulator, LooseGuardTest, ::testing::ValuesIn(LOOSE_GUARDS),
                         [](const ::testing::TestParamInfo<LooseGuard>& info) {
                             return std::string(GuardName(info.param)) +
                                    "Configuration" + std::to_string(info.param.configuration);
                         });

// ---- A board without power.

constexpr uint32_t OUTAGE_START = HOUR;
constexpr uint32_t OUTAGE_LENGTH = 4 * HOUR;
constexpr uint32_t OUTAGE_SPAN = OUTAGE_START + OUTAGE_LENGTH + 8 * HOUR;
// The heater runs on until the controller counts the silent board absent, twice (the outage's
// start and, with the board back, the pass before its outputs arrive).
constexpr double PRESENCE_TIME_OUT = 10.0;
// Water standing in a unit that a heater warms reaches the heater's thermostat.
constexpr double STANDING_WATER_HEATED = plant::HEATER_CUT_IN;

class BoardOutageTest : public FirmwareTest, public ::testing::WithParamInterface<int> {};

// The board that carries E21's pump.
size_t PumpBoard(int configuration)
{
    const std::vector<PlantBoard> boards = Plant::Boards(configuration);
    const auto board = std::ranges::find_if(boards, [](const PlantBoard& candidate) {
        return std::ranges::find(candidate.outputs, "E21's pump") != candidate.outputs.end();
    });
    EXPECT_NE(board, boards.end());
    return board->board;
}

TEST_P(BoardOutageTest, StopsTheUnitAndItsHeaterAndTheHouseComesBack)
{
    const size_t board = PumpBoard(GetParam());
    Scenario scenario;
    scenario.boards = {{OUTAGE_START, board, false}, {OUTAGE_START + OUTAGE_LENGTH, board, true}};
    const LongRunReport report = RunInFolder(GetParam(), OUTAGE_SPAN, {}, scenario);
    EXPECT_LE(report.plant.heater_without_flow, 2 * PRESENCE_TIME_OUT);
    EXPECT_LT(report.plant.hottest_unit_water, STANDING_WATER_HEATED);
    const Range room = RoomFrom(report, OUTAGE_SPAN - HOUR);
    EXPECT_NEAR(room.Mean(), report.room_setpoint, ROOM_BAND);
    EXPECT_EQ(report.reports, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(WithAHeaterInTheUnitsFlow, BoardOutageTest, ::testing::Values(0, 1, 4, 6),
                         ConfigurationTestName);

// ---- A board on a loose connection: the board that carries E21's pump loses its power for some
// seconds of every two minutes for six hours, and the user acknowledges what the display shows
// every half hour. From the third drop-out E21 stays stopped instead of starting between them, and
// the heater keeps the house warm on the board's readings while it is heard.

constexpr uint32_t LOOSE_FROM = HOUR;
constexpr uint32_t LOOSE_UNTIL = 7 * HOUR;
constexpr uint32_t LOOSE_EVERY = 2 * MINUTE;
constexpr uint32_t LOOSE_OFF = 15;
constexpr uint32_t HELD_FROM = LOOSE_FROM + 3 * LOOSE_EVERY;

class LooseBoardTest : public FirmwareTest, public ::testing::WithParamInterface<int> {};

TEST_P(LooseBoardTest, HoldsTheUnitStoppedAndTheHouseWarm)
{
    const size_t board = PumpBoard(GetParam());
    Scenario scenario;
    for (uint32_t dropout = LOOSE_FROM; dropout < LOOSE_UNTIL; dropout += LOOSE_EVERY) {
        scenario.boards.push_back({dropout, board, false});
        scenario.boards.push_back({dropout + LOOSE_OFF, board, true});
    }
    for (uint32_t visit = LOOSE_FROM + HOUR / 2; visit < LOOSE_UNTIL; visit += HOUR / 2) {
        scenario.acknowledgements.push_back(visit);
    }
    const LongRunReport report = RunInFolder(GetParam(), LOOSE_UNTIL, {}, scenario);

    const auto starts = std::count_if(report.compressor_switches.begin(), report.compressor_switches.end(),
                                      [](const CompressorSwitch& change) {
                                          return change.unit == 0 && change.running && change.second >= HELD_FROM;
                                      });
    EXPECT_EQ(starts, 0) << "E21 started between the drop-outs";
    EXPECT_GT(RoomFrom(report, LOOSE_FROM).lowest, report.room_setpoint - ROOM_BAND);
    EXPECT_EQ(report.reports, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(WithAHeaterInTheUnitsFlow, LooseBoardTest, ::testing::Values(0, 1, 4, 6),
                         ConfigurationTestName);

// ---- Screed drying outside the heating season.

// The season switched off at the start, the program started on the compressors alone once the
// floor has cooled below its first step (a floor warmer than a step raises the high-flow alert, as
// it should), and a bath drawn meanwhile, so that the tank asks. The user acknowledges each alert
// as it comes: a unit's start overshoots the first step's flow and raises the high-flow alert too.
constexpr uint32_t SCREED_START = 2 * HOUR;
constexpr uint32_t SCREED_SPAN = SCREED_START + 3 * HOUR;
constexpr uint8_t SCREED_ON_THE_COMPRESSORS = 1;
constexpr uint32_t BATH_START = SCREED_START + 30 * MINUTE;
constexpr uint32_t BATH_END = BATH_START + 30 * MINUTE;
constexpr double BATH_KW = 14.0;
constexpr double SCREED_FIRST_STEP_FLOW = 25.0;  // degrees, the program's first step
constexpr double SCREED_FLOW_BAND = 2.5;  // the units' cycles about it; a floor left alone is 20

class ScreedDryingTest : public FirmwareTest, public ::testing::WithParamInterface<int> {};

// The user's season "never" stands for a summer: the program heats its floor all the same, at its
// step's flow. The tank it leaves alone asks meanwhile: the controller's state does not go round
// between idle and hot water, and the modulated unit makes no charge into the floor.
TEST_P(ScreedDryingTest, HeatsItsFloorOutsideTheHeatingSeason)
{
    Scenario scenario;
    scenario.variables = {{0, ID_HEATING_SEASON_MODE, HEATING_SEASON_NEVER},
                          {0, ID_SCREED_DRYING_HEAT_SOURCE, SCREED_ON_THE_COMPRESSORS},
                          {SCREED_START, ID_SCREED_DRYING_ACTIVATED, 1}};
    scenario.draws = {{BATH_START, BATH_KW}, {BATH_END, 0.0}};
    scenario.acknowledge_from = SCREED_START;
    const LongRunReport report = RunInFolder(GetParam(), SCREED_SPAN, {}, scenario);
    double flow = 0.0;
    const size_t last_hour = report.minutes.size() - HOUR / MINUTE;
    for (size_t minute = last_hour; minute < report.minutes.size(); ++minute) {
        flow += report.minutes[minute].flow / static_cast<double>(HOUR / MINUTE);
    }
    EXPECT_NEAR(flow, SCREED_FIRST_STEP_FLOW, SCREED_FLOW_BAND) << "the last hour's mean flow";
    EXPECT_EQ(report.reports, std::vector<std::string>{});
}

// Not the fixed-temperature plants: their floor's flow, mixed from the accumulator, stands above the
// program's first step when it starts.
INSTANTIATE_TEST_SUITE_P(WhereTheSeasonStopsTheFloorsHeat, ScreedDryingTest,
                         ::testing::Values(0, 1, 2, 4, 5, 7, 8, 9, 10), ConfigurationTestName);

// ---- The freeze guard with the heating switched off.

// A winter day 15 K colder: the house, left unheated, has cooled to the guard's start temperature
// by the 30th hour; from then on the guard alone keeps the floor's water from freezing.
constexpr double COLD_SPELL_COLDER_BY = 15.0;
constexpr uint32_t GUARD_FROM = 30 * HOUR;
constexpr uint32_t GUARD_SPAN = 40 * HOUR;
constexpr double SHORTEST_GUARD_RUN = 2.0 * MINUTE;
constexpr int MOST_GUARD_STARTS_AN_HOUR = 3;

class FreezeGuardTest : public FirmwareTest, public ::testing::WithParamInterface<int> {};

TEST_P(FreezeGuardTest, HeatsTheFloorInRunsOfMinutes)
{
    Scenario scenario;
    scenario.variables = {{0, ID_HEATING_SEASON_MODE, HEATING_SEASON_NEVER}};
    scenario.colder_by = COLD_SPELL_COLDER_BY;
    const LongRunReport report = RunInFolder(GetParam(), GUARD_SPAN, {}, scenario);

    int starts = 0;
    std::optional<double> started;
    for (const CompressorSwitch& change : report.compressor_switches) {
        if (change.unit != 0 || change.second < GUARD_FROM) {
            continue;
        }
        starts += change.running ? 1 : 0;
        if (!change.running && started) {
            EXPECT_GE(change.second - *started, SHORTEST_GUARD_RUN) << "E21's run from " << *started << " s";
        }
        started = change.running ? std::optional(change.second) : std::nullopt;
    }
    EXPECT_GT(starts, 0) << "the guard never started E21";
    EXPECT_LE(starts, MOST_GUARD_STARTS_AN_HOUR * (GUARD_SPAN - GUARD_FROM) / HOUR);
    EXPECT_EQ(report.reports, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(WhereTheUnitsWaterPassesTheFlowSensor, FreezeGuardTest, ::testing::Values(1, 2, 4, 5),
                         ConfigurationTestName);

}  // namespace
