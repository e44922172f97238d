// The sensor readings where the sensor check suite does not reach: the task records of every
// kind of plant, the real-estate and modulated runs, counts beyond the sensor table, pairs of
// sensors failing together and the attenuated temperatures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>
#include <vector>

#include "control/sensors.h"
#include "core/alert/alertlog.h"
#include "core/communication/communication.h"
#include "core/communication/communication_presence.h"
#include "core/configuration.h"
#include "core/datetime.h"
#include "core/ram.h"
#include "plant_fixture.h"

namespace {

class SensorsTest : public PlantTest {
protected:
    // The configuration's sensor task started, as the scheduler starts it.
    static const TaskDescriptor* Start(uint8_t configuration, int task)
    {
        Configure(configuration);
        Init({&SENSORS_tasks[task]});
        return &SENSORS_tasks[task];
    }

    // Every sensor alert's delay runs out.
    static void LetDelaysRunOut() { AdvanceSeconds(5); }

    static bool AttenuationTickRegistered()
    {
        return std::find(std::begin(DATETIME_tick_handlers), std::end(DATETIME_tick_handlers),
                         SENSORS_AttenuationTick) != std::end(DATETIME_tick_handlers);
    }
};

constexpr int kUnregistered = -1;

int CategoryOf(AlertID alert)
{
    return ALERT_info[alert].TextTag == 0 ? kUnregistered : ALERT_info[alert].Category;
}

// ---- Task records.

struct RecordCase {
    const char* plant;
    uint8_t configuration;
    int task;
    TaskDescriptor entries;
    // Alerts with the category the plant registers them in, or kUnregistered.
    std::vector<std::pair<AlertID, int>> categories;
};

const RecordCase kRecordCases[] = {
    {"modulated", CONFIGURATION_LW_INVERTER, SENSORS_TASK_MODULATED,
     {SENSORS_Init_LW, SENSORS_Run_Modulated, SENSORS_ExitCommon},
     {{aID_SENSOR_GT6_LOW_ERROR, ALERT_CATEGORY_E}, {aID_SENSOR_GT11_LOW_ERROR, ALERT_CATEGORY_H},
      {aID_SENSOR_GT12_LOW_ERROR, kUnregistered}, {aID_DEW_POINT_E31, ALERT_CATEGORY_G},
      {aID_COOLING_FAILURE_E31_T32, ALERT_CATEGORY_G}, {aID_FAILURE_E23_T11, kUnregistered},
      {aID_FAILURE_E41_T3, kUnregistered}}},
    {"brine/water", CONFIGURATION_LW_ELECTRIC, SENSORS_TASK_LW, {SENSORS_Init_LW, SENSORS_Run_LW, SENSORS_Exit_LW},
     {{aID_SENSOR_GT11_HIGH_ERROR, ALERT_CATEGORY_H}, {aID_SENSOR_GT12_HIGH_ERROR, kUnregistered},
      {aID_SHORT_CIRCUIT_E32_T5, ALERT_CATEGORY_H}, {aID_HIGH_FLOW_E18_T1, ALERT_CATEGORY_G}}},
    {"air/water", CONFIGURATION_AW_EXTERNAL, SENSORS_TASK_AW, {SENSORS_Init_AW, SENSORS_Run_AW, SENSORS_Exit_AW},
     {{aID_SENSOR_GT11_LOW_ERROR, ALERT_CATEGORY_E}, {aID_SHORT_CIRCUIT_E22_T11, ALERT_CATEGORY_E},
      {aID_SENSOR_GT12_LOW_ERROR, ALERT_CATEGORY_H}, {aID_FAILURE_E22_T12, ALERT_CATEGORY_H},
      {aID_FAILURE_E23_T11, kUnregistered}, {aID_FAILURE_E23_T12, kUnregistered}}},
    {"brine/water real estate", CONFIGURATION_LW_REALESTATE_EXTERNAL, SENSORS_TASK_LW_REALESTATE,
     {SENSORS_Init_LWRealestate, SENSORS_Run_LWRealestate, SENSORS_Exit_LWRealestate},
     {{aID_SENSOR_GT11_LOW_ERROR, ALERT_CATEGORY_H}, {aID_FAILURE_E23_T11, ALERT_CATEGORY_H},
      {aID_SHORT_CIRCUIT_E24_T11, ALERT_CATEGORY_H}, {aID_FAILURE_E23_T6, ALERT_CATEGORY_E},
      {aID_FAILURE_E24_T8, ALERT_CATEGORY_H}, {aID_FAILURE_E41_T3, ALERT_CATEGORY_H},
      {aID_SHORT_CIRCUIT_E11_T1B, ALERT_CATEGORY_H}, {aID_FAILURE_E23_T12, kUnregistered}}},
    {"air/water real estate", CONFIGURATION_AW_REALESTATE_ELECTRIC, SENSORS_TASK_AW_REALESTATE,
     {SENSORS_Init_AWRealestate, SENSORS_Run_AWRealestate, SENSORS_Exit_AWRealestate},
     {{aID_SENSOR_GT11_LOW_ERROR, ALERT_CATEGORY_E}, {aID_FAILURE_E23_T11, ALERT_CATEGORY_E},
      {aID_SHORT_CIRCUIT_E24_T11, ALERT_CATEGORY_E}, {aID_FAILURE_E23_T12, ALERT_CATEGORY_H},
      {aID_SHORT_CIRCUIT_E24_T12, ALERT_CATEGORY_H}, {aID_FAILURE_E41_C111_T3, ALERT_CATEGORY_H}}},
};

class SensorRecordTest : public SensorsTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(SensorRecordTest, RegistersItsPlantsAlertsAndTakesThemAllAwayAgain)
{
    const RecordCase& plant = GetParam();
    const TaskDescriptor& record = SENSORS_tasks[plant.task];
    EXPECT_EQ(record.init, plant.entries.init);
    EXPECT_EQ(record.run, plant.entries.run);
    EXPECT_EQ(record.exit, plant.entries.exit);

    Start(plant.configuration, plant.task);
    EXPECT_TRUE(AttenuationTickRegistered());
    for (const auto& [alert, category] : plant.categories) {
        EXPECT_EQ(CategoryOf(alert), category) << "alert " << alert;
    }
    Exit({&record});
    EXPECT_FALSE(AttenuationTickRegistered());
    for (AlertID alert = aID_SENSOR_GT1_LOW_ERROR; alert < ALERT_MAX_COUNT; alert = AlertID(alert + 1)) {
        EXPECT_EQ(CategoryOf(alert), kUnregistered) << "alert " << alert;
    }
    EXPECT_EQ(TakeReports(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfPlant, SensorRecordTest, ::testing::ValuesIn(kRecordCases),
                         [](const auto& info) {
                             std::string name = info.param.plant;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

TEST_F(SensorsTest, BrineWaterPlantsHaveNoEvaporatorSensors)
{
    Start(CONFIGURATION_LW_REALESTATE_ELECTRIC, SENSORS_TASK_LW_REALESTATE);
    EXPECT_EQ(+variable.SENSORS_E21_T12_STATUS, 0);
    EXPECT_EQ(+variable.SENSORS_E22_T12_STATUS, 0);
    EXPECT_EQ(+variable.SENSORS_E23_T12_STATUS, 0);
    EXPECT_EQ(+variable.SENSORS_E24_T12_STATUS, 0);
}

// ---- Runs of the real-estate and modulated plants.

TEST_F(SensorsTest, RealEstateUnitsAreReadOnlyWithTheirBoard)
{
    const TaskDescriptor* task = Start(CONFIGURATION_LW_REALESTATE_ELECTRIC, SENSORS_TASK_LW_REALESTATE);
    variable.IOB37702_4_LW_RE_CONNECTED = 1;
    SetSensorTemperature(ID_SENSORS_E23_T8, -10);
    SetSensorTemperature(ID_SENSORS_E24_T8, -10);
    variable.SENSORS_E23_T8_DISPLAY_TEMP = 123;
    LetDelaysRunOut();
    Run({task});

    EXPECT_TRUE(ALERT_IsActive(aID_FAILURE_E24_T8));
    EXPECT_EQ(+variable.SENSORS_E24_T8_DISPLAY_TEMP, SENSORS_BROKEN);
    EXPECT_FALSE(ALERT_IsActive(aID_FAILURE_E23_T8));
    EXPECT_EQ(+variable.SENSORS_E23_T8_DISPLAY_TEMP, 123);
    EXPECT_EQ(+variable.SENSORS_E23_T8_STATUS, 0);
}

TEST_F(SensorsTest, RealEstateHotWaterRaisesItsOwnAlertsAndTheSecondTankFollowsTheFirst)
{
    const TaskDescriptor* task = Start(CONFIGURATION_AW_REALESTATE_EXTERNAL, SENSORS_TASK_AW_REALESTATE);
    SetSensorTemperature(ID_SENSORS_E41_T3, 500);
    SetSensorTemperature(ID_SENSORS_E42_T3, 1500);  // out of range, never acknowledged
    Run({task});
    EXPECT_EQ(+variable.SENSORS_E41_T3_STATUS, 1);
    EXPECT_EQ(+variable.SENSORS_E42_T3_STATUS, 0);
    EXPECT_EQ(+variable.SENSORS_E42_T3_TEMP, 500);

    SetSensorTemperature(ID_SENSORS_E41_T3, 0);
    LetDelaysRunOut();
    Run({task});
    EXPECT_TRUE(ALERT_IsActive(aID_FAILURE_E41_T3));
    EXPECT_FALSE(ALERT_IsActive(aID_SENSOR_GT3_LOW_ERROR));
}

TEST_F(SensorsTest, OtherPlantsShowTheFirstTanksTemperatureForTheSecond)
{
    const TaskDescriptor* task = Start(CONFIGURATION_AW_ELECTRIC, SENSORS_TASK_AW);
    SetSensorTemperature(ID_SENSORS_E41_T3, 450);
    variable.SENSORS_E41_T3_CORRECTION = 5;
    Run({task});
    EXPECT_EQ(+variable.SENSORS_E42_T3_TEMP, 455);
}

TEST_F(SensorsTest, TheModulatedPlantReadsItsCabinetInWholeDegreesTruncated)
{
    const TaskDescriptor* task = Start(CONFIGURATION_LW_INVERTER, SENSORS_TASK_MODULATED);
    variable.COMPRESSOR_EL_CABINET_MAX_TEMP = 750;
    variable.COMPRESSOR_TEMP = -457;
    Run({task});
    EXPECT_EQ(+variable.COMPRESSOR_EL_CABINET_TEMP, -45);
    EXPECT_EQ(+variable.COMPRESSOR_EL_CABINET_AT_MAX_TEMP, 0);
    variable.COMPRESSOR_TEMP = 7519;
    Run({task});
    EXPECT_EQ(+variable.COMPRESSOR_EL_CABINET_TEMP, 751);
    EXPECT_EQ(+variable.COMPRESSOR_EL_CABINET_AT_MAX_TEMP, 1);
}

// ---- Counts beyond the sensor table: an absent or corrupt board value is a broken sensor.

struct BeyondTableCase {
    const char* sensor;
    void (*read)();
    uint16_t input, display, status;
    AlertID low;
    void (*prepare)();  // no substitute at hand; an optional sensor acknowledged
};

void NoSubstitutes()
{
    variable.SENSORS_E21_T8_STATUS = 0;
    variable.SENSORS_E22_T8_STATUS = 0;
    variable.SENSORS_E21_T9_STATUS = 0;
    variable.SENSORS_E22_T9_STATUS = 0;
    variable.SENSORS_E21_T11_STATUS = 0;
    variable.SENSORS_E10_T2_STATUS = 0;
    variable.IOB37702_2_LW_CONNECTED = 1;
}

const BeyondTableCase kBeyondTableCases[] = {
    {"E11_T1", SENSORS_ReadE11T1, ID_SENSORS_E11_T1, ID_SENSORS_E11_T1_DISPLAY_TEMP, ID_SENSORS_E11_T1_STATUS,
     aID_SENSOR_GT1_LOW_ERROR, NoSubstitutes},
    {"E10_T2", SENSORS_ReadE10T2, ID_SENSORS_E10_T2, ID_SENSORS_E10_T2_DISPLAY_TEMP, ID_SENSORS_E10_T2_STATUS,
     aID_SENSOR_GT2_LOW_ERROR, NoSubstitutes},
    {"E21_T6", SENSORS_ReadE21T6, ID_SENSORS_E21_T6, ID_SENSORS_E21_T6_DISPLAY_TEMP, ID_SENSORS_E21_T6_STATUS,
     aID_SENSOR_GT6_LOW_ERROR, NoSubstitutes},
    {"E21_T8", SENSORS_ReadE21T8, ID_SENSORS_E21_T8, ID_SENSORS_E21_T8_DISPLAY_TEMP, ID_SENSORS_E21_T8_STATUS,
     aID_SENSOR_GT8_LOW_ERROR, NoSubstitutes},
    {"E22_T8", SENSORS_ReadE22T8, ID_SENSORS_E22_T8, ID_SENSORS_E22_T8_DISPLAY_TEMP, ID_SENSORS_E22_T8_STATUS,
     aID_FAILURE_E22_T8, NoSubstitutes},
    {"E21_T9", SENSORS_ReadE21T9, ID_SENSORS_E21_T9, ID_SENSORS_E21_T9_DISPLAY_TEMP, ID_SENSORS_E21_T9_STATUS,
     aID_SENSOR_GT9_LOW_ERROR, NoSubstitutes},
    {"E23_T9", SENSORS_ReadE23T9, ID_SENSORS_E23_T9, ID_SENSORS_E23_T9_DISPLAY_TEMP, ID_SENSORS_E23_T9_STATUS,
     aID_FAILURE_E23_T9, [] { variable.SENSORS_E23_T8_STATUS = 0; }},
    {"E21_T10_LW", SENSORS_ReadE21T10_LW, ID_SENSORS_E21_T10, ID_SENSORS_E21_T10_DISPLAY_TEMP,
     ID_SENSORS_E21_T10_STATUS, aID_SENSOR_GT10_LOW_ERROR, NoSubstitutes},
    {"E21_T10_AW", SENSORS_ReadE21T10_AW, ID_SENSORS_E21_T10, ID_SENSORS_E21_T10_DISPLAY_TEMP,
     ID_SENSORS_E21_T10_STATUS, aID_SENSOR_GT10_LOW_ERROR, NoSubstitutes},
    {"E21_T11", SENSORS_ReadE21T11, ID_SENSORS_E21_T11, ID_SENSORS_E21_T11_DISPLAY_TEMP, ID_SENSORS_E21_T11_STATUS,
     aID_SENSOR_GT11_LOW_ERROR, NoSubstitutes},
    {"E21_T12", SENSORS_ReadE21T12, ID_SENSORS_E21_T12, ID_SENSORS_E21_T12_DISPLAY_TEMP, ID_SENSORS_E21_T12_STATUS,
     aID_SENSOR_GT12_LOW_ERROR, NoSubstitutes},
    {"E11_T5", SENSORS_ReadE11T5, ID_SENSORS_E11_T5, ID_SENSORS_E11_T5_DISPLAY_TEMP, ID_SENSORS_E11_T5_STATUS,
     aID_SENSOR_GT5_LOW_ERROR, [] { variable.SENSORS_E11_T5_ACKNOWLEDGED = 1; }},
    {"E41_T1", SENSORS_ReadE41T1, ID_SENSORS_E41_T1, ID_SENSORS_E41_T1_DISPLAY_TEMP, ID_SENSORS_E41_T1_STATUS,
     aID_FAILURE_E41_T1, [] { variable.SENSORS_E41_T1_ACKNOWLEDGED = 1; }},
    {"E41_C111_T3", SENSORS_ReadE41C111T3, ID_SENSORS_E41_C111_T3, ID_SENSORS_E41_C111_T3_DISPLAY_TEMP,
     ID_SENSORS_E41_C111_T3_STATUS, aID_FAILURE_E41_C111_T3, [] { variable.SENSORS_E41_C111_T3_ACKNOWLEDGED = 1; }},
};

class SensorBeyondTableTest : public SensorsTest, public ::testing::WithParamInterface<BeyondTableCase> {};

TEST_P(SensorBeyondTableTest, ReadsAsBrokenLowWithoutReadingPastTheTable)
{
    const BeyondTableCase& sensor = GetParam();
    Start(CONFIGURATION_AW_REALESTATE_ELECTRIC, SENSORS_TASK_AW_REALESTATE);
    variable.IOB37702_3_LW_RE_CONNECTED = 1;
    // Absent (57005), not received (48879), and what a damaged frame may bring.
    for (uint16_t count : {uint16_t{1024}, SENSORS_NOT_RECEIVED, SENSORS_ABSENT, uint16_t{65535}}) {
        sensor.prepare();
        SetSensorTemperature(sensor.input, 300);
        sensor.read();
        ASSERT_EQ(VARIABLE_Get(sensor.status), 1) << count;
        VARIABLE_Set(sensor.input, count);
        ALERT_info[sensor.low].Timer = 0;
        sensor.read();
        EXPECT_EQ(VARIABLE_Get(sensor.display), SENSORS_BROKEN) << count;
        EXPECT_EQ(VARIABLE_Get(sensor.status), 0) << count;
        EXPECT_TRUE(ALERT_IsActive(sensor.low)) << count;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCountedSensor, SensorBeyondTableTest, ::testing::ValuesIn(kBeyondTableCases),
                         [](const auto& info) { return std::string(info.param.sensor); });

// The modulated plant's one board carries the flow sensor and the unit's T8 that stands in for it.
// Silent since the power-up while the room unit answered, it has sent neither: their inputs hold the
// table's defaults (84.7 and 5.0 degrees), which read as broken without a sensor alert from the
// first pass, before the board time-out has run as after, and T8's status from the pass before
// lends the flow no stand-in. Back on the bus, each input reads once its
// own frame has come; heard once and fallen silent again, the board leaves the readings it sent.
TEST_F(SensorsTest, ABoardSilentSinceThePowerUpGivesItsSensorsNoReading)
{
    Start(CONFIGURATION_LW_INVERTER, SENSORS_TASK_MODULATED);
    const uint32_t board = COMMUNICATION_ListsCarrying(static_cast<int16_t>(ID_SENSORS_E11_T1));
    const auto receive = [](uint16_t input, int16_t temperature) {
        SetSensorTemperature(input, temperature);
        COMMUNICATION_received_inputs.set(input);
    };
    const auto read = [] {
        ALERT_info[aID_SENSOR_GT1_LOW_ERROR].Timer = 0;
        ALERT_info[aID_SENSOR_GT1_HIGH_ERROR].Timer = 0;
        SENSORS_ReadE11T1();
        SENSORS_ReadE21T8();
    };
    for (const uint16_t input : {ID_SENSORS_E11_T1, ID_SENSORS_E21_T8}) {
        VARIABLE_Set(input, VARIABLE_GetDefault(input));
    }
    variable.SENSORS_E21_T8_STATUS = 1;
    variable.D_VALVE_E21_Q21 = 0;
    COMMUNICATION_heard_lists = COMMUNICATION_ListsCarrying(static_cast<int16_t>(ID_HW_ROOM_POT));
    SetPresence(board, 0);
    for (const uint16_t since_power_up : {uint16_t{0}, COMMUNICATION_board_timeout}) {
        COMMUNICATION_seconds_since_power_up = since_power_up;
        variable.SENSORS_E21_T8_STATUS = 1;
        read();
        EXPECT_EQ(+variable.SENSORS_E11_T1_STATUS, 0) << since_power_up;
        EXPECT_EQ(+variable.SENSORS_E11_T1_DISPLAY_TEMP, SENSORS_BROKEN) << since_power_up;
        EXPECT_EQ(+variable.SENSORS_E21_T8_STATUS, 0) << since_power_up;
        EXPECT_FALSE(ALERT_IsActive(aID_SENSOR_GT1_LOW_ERROR) || ALERT_IsActive(aID_SENSOR_GT1_HIGH_ERROR));
    }

    COMMUNICATION_heard_lists |= board;
    SetPresence(board, 10);
    receive(ID_SENSORS_E21_T8, 320);
    read();
    read();  // T8 is read after the flow: its stand-in serves from the next pass
    EXPECT_EQ(+variable.SENSORS_E11_T1_DISPLAY_TEMP, SENSORS_BROKEN) << "back, its frame still to come";
    EXPECT_EQ(+variable.SENSORS_E11_T1_TEMP, 320) << "T8 stands in";
    receive(ID_SENSORS_E11_T1, 300);
    read();
    SetPresence(board, 0);
    read();
    EXPECT_EQ(+variable.SENSORS_E11_T1_STATUS, 1) << "heard, then silent";
    EXPECT_EQ(+variable.SENSORS_E11_T1_TEMP, 300);
    EXPECT_EQ(+variable.SENSORS_E21_T8_TEMP, 320);
}

TEST_F(SensorsTest, AHotWaterSensorNotReadYetShowsZeroAndChangesNothing)
{
    Start(CONFIGURATION_AW_ELECTRIC, SENSORS_TASK_AW);
    variable.SENSORS_E41_T3_STATUS = 1;
    variable.SENSORS_E41_T3_ACKNOWLEDGED = 1;
    variable.SENSORS_E41_T3_DISPLAY_TEMP = 300;
    ALERT_info[aID_SENSOR_GT3_LOW_ERROR].Timer = 0;
    SENSORS_ReadE41T3();  // the init marked it not read
    EXPECT_EQ(+variable.SENSORS_E41_T3_DISPLAY_TEMP, 0);
    EXPECT_EQ(+variable.SENSORS_E41_T3_STATUS, 1);
    EXPECT_FALSE(ALERT_IsActive(aID_SENSOR_GT3_LOW_ERROR));
}

// ---- A sensor on a loose wire.

class LooseWireTest : public SensorsTest {
protected:
    static constexpr int16_t kHotGas = 600;
    static constexpr int16_t kCutOff = -510;
    static constexpr uint32_t kMinute = 60;
    static constexpr uint32_t kHour = 3600;

    // E21.T6 cut off for ten seconds, then whole until `gap` seconds have passed since the cut.
    static void Break(const TaskDescriptor* task, uint32_t gap = kMinute)
    {
        SetSensorTemperature(ID_SENSORS_E21_T6, kCutOff);
        AdvanceSeconds(10, {task});
        SetSensorTemperature(ID_SENSORS_E21_T6, kHotGas);
        AdvanceSeconds(gap - 10, {task});
    }

    // A wire to `sensor` for `minutes`, loose (reading `broken` the first `broken_seconds` of every
    // minute, `whole` the rest) or whole, with `check` after every second; stops at a fatal failure.
    template <class Check>
    static void Wire(const TaskDescriptor* task, uint16_t sensor, int16_t whole, int16_t broken,
                     uint32_t broken_seconds, uint32_t minutes, bool loose, const Check& check)
    {
        for (uint32_t second = 0; second < minutes * kMinute; ++second) {
            SetSensorTemperature(sensor, loose && second % kMinute < broken_seconds ? broken : whole);
            AdvanceSeconds(1, {task});
            check();
            if (HasFatalFailure()) {
                return;
            }
        }
    }

    // A held wire's course, `wire` as Wire with the sensor bound: loose from the third break on,
    // `stand_in_stays` holds for half an hour of breaks and, once the alert is acknowledged, for the
    // hour after the last break; a minute later the reading is back.
    template <class PlayWire, class Check>
    static void HoldAndLetGo(const PlayWire& wire, const Check& stand_in_stays)
    {
        wire(3, true, [] {});
        wire(30, true, stand_in_stays);
        AcknowledgeAll();
        wire(59, false, stand_in_stays);
        wire(1, false, [] {});
    }

    static bool HeldBroken()
    {
        return variable.SENSORS_E21_T6_STATUS == 0 && variable.SENSORS_E21_T6_DISPLAY_TEMP == SENSORS_BROKEN &&
               ALERT_IsActive(aID_SENSOR_GT6_LOW_ERROR);
    }

    static void AcknowledgeAll()
    {
        while (ALERT_GetUnacknowledgedCount() > 0) {
            ALERT_AcknowledgeLatest();
        }
    }

    const TaskDescriptor* Started()
    {
        const TaskDescriptor* task = Start(CONFIGURATION_LW_ELECTRIC, SENSORS_TASK_LW);
        SetSensorTemperature(ID_SENSORS_E21_T6, kHotGas);
        AdvanceSeconds(kMinute, {task});
        return task;
    }
};

// Its third break within the hour holds the hot-gas sensor broken while it reads whole, acknowledged
// or not, as long as the wire goes on breaking; once its alert is acknowledged and it has read whole
// for an hour, it counts by its reading again.
TEST_F(LooseWireTest, TheThirdBreakWithinAnHourHoldsTheSensorBrokenUntilAcknowledgedAndWholeForAnHour)
{
    const TaskDescriptor* task = Started();
    Break(task);
    Break(task);
    EXPECT_EQ(+variable.SENSORS_E21_T6_STATUS, 1) << "held after two breaks";
    Break(task);
    EXPECT_TRUE(HeldBroken());
    AcknowledgeAll();
    for (int breaks = 0; breaks < 60; ++breaks) {
        Break(task);
    }
    EXPECT_TRUE(HeldBroken()) << "let go while the wire still broke";

    AdvanceSeconds(kHour - kMinute, {task});
    EXPECT_TRUE(HeldBroken()) << "let go before the hour";
    AdvanceSeconds(kMinute, {task});
    EXPECT_EQ(+variable.SENSORS_E21_T6_STATUS, 1);
    EXPECT_EQ(+variable.SENSORS_E21_T6_TEMP, kHotGas);
    EXPECT_FALSE(ALERT_IsActive(aID_SENSOR_GT6_LOW_ERROR));
}

// A unit's heat carrier settles a minute after the last moment neither T8 nor T9 read: a loose wire
// that breaks them again within the minute starts the wait again, and what the wait guards (the
// heater's ramp) never begins between its breaks. A power-up starts with every carrier settled.
TEST_F(LooseWireTest, TheHeatCarrierSettlesAMinuteAfterItWasLastUnmeasured)
{
    constexpr int16_t kOut = 400;
    constexpr int16_t kIn = 350;
    const TaskDescriptor* task = Start(CONFIGURATION_LW_INVERTER, SENSORS_TASK_MODULATED);
    const auto pair = [](int16_t out, int16_t in) {
        SetSensorTemperature(ID_SENSORS_E21_T8, out);
        SetSensorTemperature(ID_SENSORS_E21_T9, in);
    };
    pair(kOut, kIn);
    AdvanceSeconds(kMinute, {task});
    ASSERT_TRUE(SENSORS_HeatCarrierSettled(0)) << "a carrier never lost";
    for (int breaks = 0; breaks < 2; ++breaks) {
        SCOPED_TRACE(breaks);
        pair(kCutOff, kCutOff);
        AdvanceSeconds(10, {task});
        EXPECT_FALSE(SENSORS_HeatCarrierSettled(0));
        pair(kOut, kIn);
        AdvanceSeconds(kMinute - 10, {task});
        EXPECT_FALSE(SENSORS_HeatCarrierSettled(0)) << "settled within the minute";
    }
    AdvanceSeconds(15, {task});
    EXPECT_TRUE(SENSORS_HeatCarrierSettled(0));
    SetSensorTemperature(ID_SENSORS_E21_T9, kCutOff);
    AdvanceSeconds(10, {task});
    EXPECT_TRUE(SENSORS_HeatCarrierSettled(0)) << "T8 still measures the water";
    SetSensorTemperature(ID_SENSORS_E21_T8, kCutOff);
    AdvanceSeconds(10, {task});
    pair(kOut, kIn);
    AdvanceSeconds(1, {task});
    ASSERT_FALSE(SENSORS_HeatCarrierSettled(0));
    RAM_PowerUp();
    Run({task});
    EXPECT_TRUE(SENSORS_HeatCarrierSettled(0)) << "a power-up kept what RAM would not";
}

// The hour it must read whole is the controller's own: the user setting the clock back an hour or
// on by days lets no held sensor go early.
TEST_F(LooseWireTest, SettingTheClockLetsNoHeldSensorGoEarly)
{
    const TaskDescriptor* task = Started();
    Break(task);
    Break(task);
    Break(task);
    AcknowledgeAll();
    DATETIME_time.hour = static_cast<uint8_t>((DATETIME_time.hour + 23) % 24);
    AdvanceSeconds(1, {task});
    EXPECT_TRUE(HeldBroken()) << "let go by the clock set back";
    DATETIME_date.day = static_cast<uint8_t>(DATETIME_date.day % 28 + 1);
    AdvanceSeconds(1, {task});
    EXPECT_TRUE(HeldBroken()) << "let go by the clock set on";
    AdvanceSeconds(kHour, {task});
    EXPECT_EQ(+variable.SENSORS_E21_T6_STATUS, 1);
}

TEST_F(LooseWireTest, AnUnacknowledgedAlertHoldsTheSensorBrokenWhateverItReads)
{
    const TaskDescriptor* task = Started();
    Break(task);
    Break(task);
    Break(task);
    AdvanceSeconds(3 * kHour, {task});
    EXPECT_TRUE(HeldBroken());
    AcknowledgeAll();
    AdvanceSeconds(1, {task});
    EXPECT_EQ(+variable.SENSORS_E21_T6_STATUS, 1);
}

// The configuration set to "None" and made again, or the start-up done again, exits and starts
// the sensor task: a held sensor's alert goes with it, and a sensor that reads whole raises none
// anew, but the wire's breaks within the hour still count, so that its next break holds it again
// instead of letting the unit and its heater start on two more whole readings.
TEST_F(LooseWireTest, AfterTheConfigurationIsMadeAgainTheNextBreakHoldsAWireThatHeldBefore)
{
    const TaskDescriptor* task = Started();
    Break(task);
    Break(task);
    Break(task);
    ASSERT_TRUE(HeldBroken());
    task->exit();
    Init({task});
    AdvanceSeconds(kMinute, {task});
    EXPECT_EQ(+variable.SENSORS_E21_T6_STATUS, 1) << "held on a whole reading after the start";
    EXPECT_FALSE(ALERT_IsActive(aID_SENSOR_GT6_LOW_ERROR));
    Break(task);
    EXPECT_TRUE(HeldBroken()) << "the breaks before the start forgotten";
}

TEST_F(LooseWireTest, BreaksFurtherApartThanAnHourHoldNothing)
{
    const TaskDescriptor* task = Started();
    for (int breaks = 0; breaks < 4; ++breaks) {
        Break(task, 31 * kMinute);
        EXPECT_EQ(+variable.SENSORS_E21_T6_STATUS, 1) << breaks;
    }
}

// An air/water unit's refrigerant sensor shorted on a loose wire: once held, it keeps the alert it
// shows while the short comes and goes, so that the unit it guards stays in alarm every second; the
// failure alert is never swapped in for it.
TEST_F(LooseWireTest, AHeldSensorKeepsItsAlertWhileTheShortComesAndGoes)
{
    constexpr int16_t kShorted = 800;
    constexpr int16_t kRefrigerant = 50;
    const TaskDescriptor* task = Start(CONFIGURATION_AW_ELECTRIC, SENSORS_TASK_AW);
    SetSensorTemperature(ID_SENSORS_E21_T6, kHotGas);
    const auto flicker = [task](uint32_t minutes, const auto& check) {
        for (uint32_t second = 0; second < minutes * kMinute; ++second) {
            SetSensorTemperature(ID_SENSORS_E21_T11, second % kMinute < 7 ? kShorted : kRefrigerant);
            AdvanceSeconds(1, {task});
            check();
        }
    };
    flicker(3, [] {});
    ASSERT_EQ(+variable.SENSORS_E21_T11_DISPLAY_TEMP, SENSORS_BROKEN) << "not held after three shorts";
    const uint16_t raised = ALERT_GetUnacknowledgedCount();
    flicker(30, [raised] {
        ASSERT_TRUE(ALERT_IsActive(aID_SENSOR_GT11_HIGH_ERROR));
        ASSERT_FALSE(ALERT_IsActive(aID_SENSOR_GT11_LOW_ERROR));
        ASSERT_EQ(ALERT_GetUnacknowledgedCount(), raised);
    });
}

// A pair of sensors that stand in for each other and stop the unit when both are broken: a
// fixed-speed liquid/water unit's brine in and out, and a unit's heat carrier out and in.
struct LoosePair {
    const char* name;
    uint16_t first_input, first_display, first_status, first_temp;  // cut off in the first 15 s of every minute
    int16_t first_value;
    uint16_t partner_input, partner_status;  // shorted from the 30th to the 40th second of the minute
    int16_t partner_value, shorted;
};

// The unit stops only when both are broken. On loose wires whose breaks never meet: once held, a
// loose first sensor leaves the unit on its partner's reading; once both are held, the unit has no
// reading of the pair at any second, whole wires or not, instead of only at the moments two breaks
// meet.
TEST_F(LooseWireTest, PairedSensorsOnLooseWiresStandInForEachOtherUntilBothAreHeld)
{
    const LoosePair pairs[] = {
        {"brine in and out", ID_SENSORS_E21_T10, ID_SENSORS_E21_T10_DISPLAY_TEMP, ID_SENSORS_E21_T10_STATUS,
         ID_SENSORS_E21_T10_TEMP, 50, ID_SENSORS_E21_T11, ID_SENSORS_E21_T11_STATUS, 20, 800},
        {"heat carrier out and in", ID_SENSORS_E21_T8, ID_SENSORS_E21_T8_DISPLAY_TEMP, ID_SENSORS_E21_T8_STATUS,
         ID_SENSORS_E21_T8_TEMP, 400, ID_SENSORS_E21_T9, ID_SENSORS_E21_T9_STATUS, 350, 1200},
    };
    for (const LoosePair& pair : pairs) {
        SCOPED_TRACE(pair.name);
        const TaskDescriptor* task = Start(CONFIGURATION_LW_ELECTRIC, SENSORS_TASK_LW);
        SetSensorTemperature(ID_SENSORS_E21_T6, kHotGas);
        const auto flicker = [task, &pair](uint32_t minutes, bool partner_loose, const auto& check) {
            for (uint32_t second = 0; second < minutes * kMinute; ++second) {
                const uint32_t of_minute = second % kMinute;
                SetSensorTemperature(pair.first_input, of_minute < 15 ? kCutOff : pair.first_value);
                const bool shorted = partner_loose && of_minute >= 30 && of_minute < 40;
                SetSensorTemperature(pair.partner_input, shorted ? pair.shorted : pair.partner_value);
                AdvanceSeconds(1, {task});
                check(of_minute);
            }
        };
        flicker(3, false, [](uint32_t) {});
        EXPECT_EQ(VARIABLE_Get(pair.first_display), SENSORS_BROKEN) << "not held after three breaks";
        flicker(2, true, [&pair](uint32_t of_minute) {
            if (of_minute < 30 || of_minute > 40) {
                ASSERT_EQ(VARIABLE_Get(pair.first_status), 1) << "no stand-in from the partner";
                ASSERT_EQ(VARIABLE_Get(pair.first_temp), pair.partner_value);
            }
        });
        flicker(1, true, [](uint32_t) {});
        flicker(30, true, [&pair](uint32_t of_minute) {
            ASSERT_EQ(VARIABLE_Get(pair.first_status), 0) << of_minute;
            ASSERT_EQ(VARIABLE_Get(pair.partner_status), 0) << of_minute;
        });
        Exit({task});
    }
}

// The outdoor sensor shorted 17 s of every minute at -25 degrees, its attenuation 0: until the third
// short the curve's outdoor temperature follows the wire, the air and the stand-in by turns; from
// then on the stand-in stays every second, whole wire or not, until the alert is acknowledged and
// the sensor has read whole for an hour.
struct LooseOutdoorCase {
    const char* plant;
    uint8_t configuration;
    int task;
    bool evaporator_stands_in;  // else 0 degrees
};

const LooseOutdoorCase kLooseOutdoorCases[] = {
    {"brine_water", CONFIGURATION_LW_ELECTRIC, SENSORS_TASK_LW, false},
    {"air_water", CONFIGURATION_AW_ELECTRIC, SENSORS_TASK_AW, true},
};

class LooseOutdoorWireTest : public LooseWireTest, public ::testing::WithParamInterface<LooseOutdoorCase> {};

TEST_P(LooseOutdoorWireTest, HoldsTheStandInFromTheThirdBreakUntilAcknowledgedAndWholeForAnHour)
{
    constexpr int16_t kAir = -250;
    constexpr int16_t kShorted = 800;
    const LooseOutdoorCase& plant = GetParam();
    const TaskDescriptor* task = Start(plant.configuration, plant.task);
    variable.SENSORS_E10_T2_ATTENUATION = 0;
    SetSensorTemperature(ID_SENSORS_E21_T6, kHotGas);
    SetSensorTemperature(ID_SENSORS_E21_T12, -180);
    const auto outdoor = [task](uint32_t minutes, bool loose, const auto& check) {
        Wire(task, ID_SENSORS_E10_T2, kAir, kShorted, 17, minutes, loose, check);
    };
    outdoor(1, false, [] {});
    const int16_t air = variable.SENSORS_E10_T2_TEMP;
    ASSERT_EQ(+variable.SENSORS_E10_T2_ATTENUATED_TEMP, air);
    const int16_t stand_in = plant.evaporator_stands_in ? variable.SENSORS_E21_T12_TEMP : int16_t{0};
    const auto stand_in_stays = [stand_in] {
        ASSERT_EQ(+variable.SENSORS_E10_T2_DISPLAY_TEMP, SENSORS_BROKEN);
        ASSERT_EQ(+variable.SENSORS_E10_T2_STATUS, 1);
        ASSERT_EQ(+variable.SENSORS_E10_T2_TEMP, stand_in);
        ASSERT_EQ(+variable.SENSORS_E10_T2_ATTENUATED_TEMP, stand_in);
    };
    HoldAndLetGo(outdoor, stand_in_stays);
    EXPECT_EQ(+variable.SENSORS_E10_T2_TEMP, air);
    EXPECT_EQ(+variable.SENSORS_E10_T2_ATTENUATED_TEMP, air);
    EXPECT_FALSE(ALERT_IsActive(aID_SENSOR_GT2_HIGH_ERROR));
}

INSTANTIATE_TEST_SUITE_P(EveryStandIn, LooseOutdoorWireTest, ::testing::ValuesIn(kLooseOutdoorCases),
                         [](const auto& info) { return std::string(info.param.plant); });

// The modulated plant's flow sensor shorted 8 s of every minute, E21's T8 standing in for it a few
// kelvin under the flow: until the third short the flow the heater's power is regulated on jumps
// between the two; from then on the stand-in stays every second, whole wire or not, until the alert
// is acknowledged and the sensor has read whole for an hour.
TEST_F(LooseWireTest, AFlowSensorOnALooseWireKeepsItsStandInFromTheThirdBreak)
{
    constexpr int16_t kFlow = 370;
    constexpr int16_t kCarrierOut = 340;
    constexpr int16_t kShorted = 1200;
    const TaskDescriptor* task = Start(CONFIGURATION_LW_INVERTER, SENSORS_TASK_MODULATED);
    SetSensorTemperature(ID_SENSORS_E21_T6, kHotGas);
    SetSensorTemperature(ID_SENSORS_E21_T8, kCarrierOut);
    SetSensorTemperature(ID_SENSORS_E21_T9, kCarrierOut - 40);
    const auto flow = [task](uint32_t minutes, bool loose, const auto& check) {
        Wire(task, ID_SENSORS_E11_T1, kFlow, kShorted, 8, minutes, loose, check);
    };
    const auto stand_in_stays = [] {
        ASSERT_EQ(+variable.SENSORS_E11_T1_DISPLAY_TEMP, SENSORS_BROKEN);
        ASSERT_EQ(+variable.SENSORS_E11_T1_STATUS, 1);
        ASSERT_EQ(+variable.SENSORS_E11_T1_TEMP, variable.SENSORS_E21_T8_TEMP);
    };
    flow(1, false, [] {});
    ASSERT_EQ(+variable.SENSORS_E11_T1_TEMP, kFlow);
    ASSERT_EQ(+variable.SENSORS_E21_T8_TEMP, kCarrierOut);
    HoldAndLetGo(flow, stand_in_stays);
    EXPECT_EQ(+variable.SENSORS_E11_T1_TEMP, kFlow);
    EXPECT_FALSE(ALERT_IsActive(aID_SENSOR_GT1_HIGH_ERROR));
}

// ---- Pairs of sensors that stand in for each other, failing together.

// Broken together, T8 and T9 no longer stand in for each other on each other's stale values:
// neither is usable and each keeps its last value. The first to read again works on its own
// reading and its partner stands in from it.
TEST_F(SensorsTest, HeatCarrierSensorsFailingTogetherAreUnusableUntilOneReadsAgain)
{
    constexpr int16_t kBroken = 1200;
    const struct {
        const char* back;
        uint16_t sensor;
        int16_t reading;
        int16_t t8, t9;
    } cases[] = {{"T8 reads again", ID_SENSORS_E21_T8, 500, 500, 430},
                 {"T9 reads again", ID_SENSORS_E21_T9, 300, 370, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.back);
        const TaskDescriptor* task = Start(CONFIGURATION_LW_ELECTRIC, SENSORS_TASK_LW);
        variable.COMPRESSOR_E21_E1 = 1;
        SetSensorTemperature(ID_SENSORS_E21_T8, 400);
        SetSensorTemperature(ID_SENSORS_E21_T9, 350);
        Run({task});
        SetSensorTemperature(ID_SENSORS_E21_T8, kBroken);
        SetSensorTemperature(ID_SENSORS_E21_T9, kBroken);
        Run({task});
        const int16_t t8_kept = variable.SENSORS_E21_T8_TEMP;
        for (int pass = 0; pass < 3; ++pass) {
            Run({task});
            EXPECT_EQ(+variable.SENSORS_E21_T8_STATUS, 0) << pass;
            EXPECT_EQ(+variable.SENSORS_E21_T9_STATUS, 0) << pass;
            EXPECT_TRUE(SENSORS_HeatCarrierUnmeasured(0)) << pass;
            EXPECT_EQ(+variable.SENSORS_E21_T8_TEMP, t8_kept) << pass;
            EXPECT_EQ(+variable.SENSORS_E21_T9_TEMP, 350) << pass;
        }
        SetSensorTemperature(c.sensor, c.reading);
        Run({task});
        EXPECT_FALSE(SENSORS_HeatCarrierUnmeasured(0)) << "the unit stays stopped on a whole sensor";
        Run({task});
        EXPECT_EQ(+variable.SENSORS_E21_T8_TEMP, c.t8);
        EXPECT_EQ(+variable.SENSORS_E21_T9_TEMP, c.t9);
        EXPECT_EQ(+variable.SENSORS_E21_T8_STATUS, 1);
        EXPECT_EQ(+variable.SENSORS_E21_T9_STATUS, 1);
        Exit({task});
    }
}

TEST_F(SensorsTest, CollectorSensorsFailingTogetherAreBothUnusable)
{
    const TaskDescriptor* task = Start(CONFIGURATION_LW_ELECTRIC, SENSORS_TASK_LW);
    SetSensorTemperature(ID_SENSORS_E21_T10, 50);
    SetSensorTemperature(ID_SENSORS_E21_T11, 20);
    Run({task});
    SetSensorTemperature(ID_SENSORS_E21_T10, -510);
    SetSensorTemperature(ID_SENSORS_E21_T11, -510);
    Run({task});
    EXPECT_EQ(+variable.SENSORS_E21_T10_STATUS, 0);
    EXPECT_EQ(+variable.SENSORS_E21_T11_STATUS, 0);
    EXPECT_EQ(+variable.SENSORS_E21_T10_TEMP, 50);
    EXPECT_EQ(+variable.SENSORS_E21_T11_TEMP, 20);
}

TEST_F(SensorsTest, OutdoorAndEvaporatorFailingTogetherKeepTheEvaporatorsLastValue)
{
    const TaskDescriptor* task = Start(CONFIGURATION_AW_ELECTRIC, SENSORS_TASK_AW);
    SetSensorTemperature(ID_SENSORS_E10_T2, 50);
    SetSensorTemperature(ID_SENSORS_E21_T12, 30);
    Run({task});
    SetSensorTemperature(ID_SENSORS_E10_T2, 710);
    SetSensorTemperature(ID_SENSORS_E21_T12, 710);
    Run({task});
    Run({task});
    EXPECT_EQ(+variable.SENSORS_E10_T2_TEMP, 30);
    EXPECT_EQ(+variable.SENSORS_E21_T12_TEMP, 30);
    EXPECT_EQ(+variable.SENSORS_E10_T2_STATUS, 1);
    EXPECT_EQ(+variable.SENSORS_E21_T12_STATUS, 1);
}

TEST_F(SensorsTest, ABrineWaterOutdoorSensorFailingReadsZeroDegrees)
{
    const TaskDescriptor* task = Start(CONFIGURATION_LW_ELECTRIC, SENSORS_TASK_LW);
    SetSensorTemperature(ID_SENSORS_E10_T2, -510);
    LetDelaysRunOut();
    Run({task});
    EXPECT_EQ(+variable.SENSORS_E10_T2_TEMP, 0);
    EXPECT_EQ(+variable.SENSORS_E10_T2_STATUS, 1);
    EXPECT_TRUE(ALERT_IsActive(aID_SENSOR_GT2_LOW_ERROR));
}

// ---- Attenuated temperatures.

struct AttenuationCase {
    const char* sensor;
    uint16_t temp, status, attenuated, attenuation;
    SENSORS_Attenuation* state;
};

const AttenuationCase kAttenuationCases[] = {
    {"outdoor", ID_SENSORS_E10_T2_TEMP, ID_SENSORS_E10_T2_STATUS, ID_SENSORS_E10_T2_ATTENUATED_TEMP,
     ID_SENSORS_E10_T2_ATTENUATION, &SENSORS_OutdoorAttenuation},
    {"room", ID_SENSORS_E11_T5_TEMP, ID_SENSORS_E11_T5_STATUS, ID_SENSORS_E11_T5_ATTENUATED_TEMP,
     ID_SENSORS_E11_T5_ATTENUATION, &SENSORS_RoomAttenuation},
};

class SensorAttenuationTest : public SensorsTest, public ::testing::WithParamInterface<AttenuationCase> {
protected:
    void SetUp() override
    {
        SensorsTest::SetUp();
        Start(CONFIGURATION_AW_ELECTRIC, SENSORS_TASK_AW);
        VARIABLE_Set(GetParam().status, 1);
    }

    // The attenuated value started from a first reading of `temp`, as the sensor task starts it.
    static void StartedAt(int16_t temp)
    {
        VARIABLE_Set(GetParam().temp, temp);
        VARIABLE_Set(GetParam().attenuated, temp);
        GetParam().state->first_pass = 0;
    }

    static int32_t Attenuated() { return VARIABLE_Get(GetParam().attenuated); }
};

TEST_P(SensorAttenuationTest, FollowsNothingBeforeTheFirstReading)
{
    VARIABLE_Set(GetParam().attenuation, 0);
    VARIABLE_Set(GetParam().attenuated, 77);
    VARIABLE_Set(GetParam().temp, 123);
    AdvanceSeconds(5);
    EXPECT_EQ(Attenuated(), 77);
}

TEST_P(SensorAttenuationTest, AGapOfTenKelvinClosesATenthEvery864SecondsOverADay)
{
    VARIABLE_Set(GetParam().attenuation, 2400);  // 24.00 h
    StartedAt(100);
    VARIABLE_Set(GetParam().temp, 200);
    AdvanceSeconds(1);
    EXPECT_EQ(Attenuated(), 101);
    AdvanceSeconds(863);
    EXPECT_EQ(Attenuated(), 101);
    AdvanceSeconds(1);
    EXPECT_EQ(Attenuated(), 102);
}

TEST_P(SensorAttenuationTest, FollowsAtOnceWithoutAttenuationAndStandsStillWhileUnusable)
{
    VARIABLE_Set(GetParam().attenuation, 0);
    StartedAt(100);
    VARIABLE_Set(GetParam().temp, -42);
    AdvanceSeconds(1);
    EXPECT_EQ(Attenuated(), -42);
    VARIABLE_Set(GetParam().status, 0);
    VARIABLE_Set(GetParam().temp, 300);
    AdvanceSeconds(10);
    EXPECT_EQ(Attenuated(), -42);
}

// A power-up leaves the temperatures at 0.0 degrees and their statuses set until the sensor task
// reads them; the attenuated temperatures start from the task's first reading, not from that, and
// are in place before any module after the task reads them.
TEST_F(SensorsTest, AfterAPowerUpTheAttenuatedTemperaturesStartFromTheFirstReading)
{
    const TaskDescriptor* task = Start(CONFIGURATION_LW_ELECTRIC, SENSORS_TASK_LW);
    variable.SENSORS_E10_T2_ATTENUATION = variable.SENSORS_E11_T5_ATTENUATION = 25;
    variable.SENSORS_E10_T2_STATUS = variable.SENSORS_E11_T5_STATUS = 1;
    variable.SENSORS_E10_T2_TEMP = variable.SENSORS_E11_T5_TEMP = 0;
    AdvanceSeconds(3);
    SetSensorTemperature(ID_SENSORS_E10_T2, -52);
    variable.SENSORS_E11_T5_ACKNOWLEDGED = 1;
    variable.SLN317C_1_CONNECTED = 1;
    variable.HW_ROOM_GT5 = 197;
    Run({task});
    const int outdoor = variable.SENSORS_E10_T2_TEMP;
    EXPECT_NEAR(outdoor, -52, 1) << "as the sensor table gives it";
    EXPECT_EQ(+variable.SENSORS_E10_T2_ATTENUATED_TEMP, outdoor);
    EXPECT_EQ(+variable.SENSORS_E11_T5_ATTENUATED_TEMP, 197);
}

INSTANTIATE_TEST_SUITE_P(OutdoorAndRoom, SensorAttenuationTest, ::testing::ValuesIn(kAttenuationCases),
                         [](const auto& info) { return std::string(info.param.sensor); });

}  // namespace
