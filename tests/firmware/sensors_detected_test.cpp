// The optional sensors: each kind connects on its first plausible value, stays acknowledged,
// raises alarms only once acknowledged and disconnects when its value goes; the buffer tanks
// take their correction once; and the alarms of the extra boards' circuit sensors.
#include <gtest/gtest.h>

#include <string>

#include "control/sensors.h"
#include "core/configuration.h"
#include "plant_fixture.h"

namespace {

// Every sensor alert registered: the air/water real-estate task started.
class DetectedSensorsTest : public PlantTest {
protected:
    // The order matters: the base fixture comes first, then the plant's configuration, then the
    // sensor task's init, which also marks values as not received yet. The tests below call single
    // readers afterwards instead of running the whole task.
    void SetUp() override
    {
        PlantTest::SetUp();
        Configure(CONFIGURATION_AW_REALESTATE_ELECTRIC);
        Init({&SENSORS_tasks[SENSORS_TASK_AW_REALESTATE]});
    }

    // Every sensor alert's delay runs out.
    static void LetDelaysRunOut() { AdvanceSeconds(5); }
};

// ---- Hot-water sensors.

struct HotWaterCase {
    // The uint16_t fields hold variable ids, not values. They go through VARIABLE_Get and
    // VARIABLE_Set, so one test body can serve every sensor in the table.
    const char* sensor;
    void (*read)();
    uint16_t input, correction, temp, display, status, connected, acknowledged;
    AlertID low, high;
    int16_t limit;  // the short circuit begins here
};

// Builds all ids of a sensor by pasting its name, so E41_T3 gives ID_SENSORS_E41_T3_TEMP and the
// rest. The initialisers are positional and most fields share one type, so an order that differs
// from the struct's would still compile and swap ids silently.
#define HOT_WATER(NAME, READ, LOW, HIGH, LIMIT)                                                          \
    HotWaterCase                                                                                         \
    {                                                                                                    \
        #NAME, READ, ID_SENSORS_##NAME, ID_SENSORS_##NAME##_CORRECTION, ID_SENSORS_##NAME##_TEMP,        \
            ID_SENSORS_##NAME##_DISPLAY_TEMP, ID_SENSORS_##NAME##_STATUS, ID_SENSORS_##NAME##_CONNECTED, \
            ID_SENSORS_##NAME##_ACKNOWLEDGED, LOW, HIGH, LIMIT                                           \
    }
// SENSORS_ReadE41T3 called directly raises the GT3 pair of alerts, although the real-estate
// plant's full run reports the same tank under aID_FAILURE_E41_T3. The last sensor has the lower
// limit, 1000 instead of 1100.
const HotWaterCase kHotWaterCases[] = {
    HOT_WATER(E41_T3, SENSORS_ReadE41T3, aID_SENSOR_GT3_LOW_ERROR, aID_SENSOR_GT3_HIGH_ERROR, 1100),
    HOT_WATER(E42_T3, SENSORS_ReadE42T3, aID_FAILURE_E42_T3, aID_SHORT_CIRCUIT_E42_T3, 1100),
    HOT_WATER(E41_C111_T3, SENSORS_ReadE41C111T3, aID_FAILURE_E41_C111_T3, aID_SHORT_CIRCUIT_E41_C111_T3, 1000),
};
#undef HOT_WATER

class HotWaterSensorTest : public DetectedSensorsTest, public ::testing::WithParamInterface<HotWaterCase> {
protected:
    // Sets the raw input that stands for a temperature in tenths of a degree, then calls this one
    // reader. No scheduler pass takes place, so time moves on only where a test advances it.
    static void ReadAt(int16_t temperature)
    {
        SetSensorTemperature(GetParam().input, temperature);
        GetParam().read();
    }
    static int32_t Value(uint16_t id) { return VARIABLE_Get(id); }
};

// The steps build on each other. The acknowledgement won by the first plausible reading is what
// turns the second reading of 0 from a valid value into a failure.
TEST_P(HotWaterSensorTest, ConnectsOnItsFirstPlausibleValueAndAlarmsOnlyOnceAcknowledged)
{
    const HotWaterCase& sensor = GetParam();
    // With the delays already over, a missing alarm can only be due to the missing
    // acknowledgement, not to a delay still counting.
    LetDelaysRunOut();
    ReadAt(sensor.limit + 50);  // no sensor fitted: implausible, and no alarm
    EXPECT_EQ(Value(sensor.connected), 0);
    EXPECT_EQ(Value(sensor.acknowledged), 0);
    EXPECT_EQ(Value(sensor.display), SENSORS_BROKEN);
    EXPECT_FALSE(ALERT_IsActive(sensor.high));

    // A correction other than zero shows where it is applied: a reading of 0 is stored as 0 - 3 =
    // -3, and the later 400 as 397.
    VARIABLE_Set(sensor.correction, -3);
    ReadAt(0);  // 0.0 degrees is plausible before acknowledgement
    EXPECT_EQ(Value(sensor.connected), 1);
    EXPECT_EQ(Value(sensor.acknowledged), 1);
    EXPECT_EQ(Value(sensor.status), 1);
    EXPECT_EQ(Value(sensor.temp), -3);

    LetDelaysRunOut();
    ReadAt(0);  // and a failure once acknowledged
    EXPECT_TRUE(ALERT_IsActive(sensor.low));
    EXPECT_EQ(Value(sensor.connected), 0);
    // Losing the reading clears connected and status but keeps the acknowledgement. Were that
    // dropped too, the failure would look like a sensor that was never fitted, and its alarm would
    // have no ground.
    EXPECT_EQ(Value(sensor.acknowledged), 1);
    EXPECT_EQ(Value(sensor.status), 0);

    ReadAt(400);
    // One good reading ends the alarm and reconnects the sensor, with no further step by the user.
    EXPECT_FALSE(ALERT_IsActive(sensor.low));
    EXPECT_EQ(Value(sensor.connected), 1);
    EXPECT_EQ(Value(sensor.status), 1);
    EXPECT_EQ(Value(sensor.temp), 397);
    LetDelaysRunOut();
    // The limit itself is already out of range, and it is the uncorrected reading that is judged:
    // 1100 raises the alarm although the correction of -3 would bring it down to 1097.
    ReadAt(sensor.limit);
    EXPECT_TRUE(ALERT_IsActive(sensor.high));
    EXPECT_EQ(Value(sensor.status), 0);
}

// GoogleTest wants unique names made of letters, digits and underscores, which the sensor names
// already are.
INSTANTIATE_TEST_SUITE_P(EveryTank, HotWaterSensorTest, ::testing::ValuesIn(kHotWaterCases),
                         [](const auto& info) { return std::string(info.param.sensor); });

TEST_F(DetectedSensorsTest, TheSecondTankWithoutItsSensorShowsTheFirstTanksTemperature)
{
    // Written straight into the first tank's temperature, so that 512 can reach the second tank
    // only by being copied.
    variable.SENSORS_E41_T3_TEMP = 512;
    SetSensorTemperature(ID_SENSORS_E42_T3, 1500);
    SENSORS_ReadE42T3();
    // The status stays 0 although a temperature is shown, so a borrowed value does not make the
    // second sensor count as usable. The unary plus hands the macro a promoted copy instead of a
    // reference to the member.
    EXPECT_EQ(+variable.SENSORS_E42_T3_STATUS, 0);
    EXPECT_EQ(+variable.SENSORS_E42_T3_TEMP, 512);
}

// ---- Room sensor.

TEST_F(DetectedSensorsTest, TheRoomSensorsAcknowledgementReachesTheOwnCircuitOnly)
{
    // SENSORS_E1x_T5_ACKNOWLEDGED mirrors whichever circuit CURRENT_M_VALVE selects. The own
    // circuit is number 0, so with 3 selected its detection must not show there.
    for (uint8_t shown : {uint8_t{0}, uint8_t{3}}) {
        variable.CURRENT_M_VALVE = shown;
        // All three flags are cleared on each round. Otherwise the 1 left by the round for circuit
        // 0 would still stand in the round for circuit 3, and the sensor would not be newly
        // detected.
        variable.SENSORS_E1x_T5_ACKNOWLEDGED = 0;
        variable.SENSORS_E11_T5_CONNECTED = 0;
        variable.SENSORS_E11_T5_ACKNOWLEDGED = 0;
        SetSensorTemperature(ID_SENSORS_E11_T5, 215);
        SENSORS_ReadE11T5();
        EXPECT_EQ(+variable.SENSORS_E11_T5_ACKNOWLEDGED, 1);
        // The braces turn the uint8_t into an int, which the message prints as a number and not as
        // a character.
        EXPECT_EQ(+variable.SENSORS_E1x_T5_ACKNOWLEDGED, shown == 0 ? 1 : 0) << int{shown};
    }
}

// ---- Buffer tanks of the wood-boiler boards.

struct BufferTankCase {
    // There is no separate input field: the board's value arrives in the display variable, and the
    // reader writes its result back to the same place.
    const char* sensor;
    uint16_t board, display, correction, temp, status;
    AlertID low, high;
};

// BOARD is pasted into the id of the connection flag, so 1 gives
// ID_IOB2741_1_WOOD_HEATING_CONNECTED. As above, the order must match the struct's.
#define BUFFER_TANK(NAME, BOARD, LOW, HIGH)                                                                 \
    BufferTankCase                                                                                          \
    {                                                                                                       \
        #NAME, ID_IOB2741_##BOARD##_WOOD_HEATING_CONNECTED, ID_SENSORS_##NAME##_DISPLAY_TEMP,               \
            ID_SENSORS_##NAME##_CORRECTION, ID_SENSORS_##NAME##_TEMP, ID_SENSORS_##NAME##_STATUS, LOW, HIGH \
    }
// Each raises the alerts whose texts name it.
const BufferTankCase kBufferTankCases[] = {
    BUFFER_TANK(E71_T71, 1, aID_SENSOR_GT71_1_LOW_ERROR, aID_SENSOR_GT71_1_HIGH_ERROR),
    BUFFER_TANK(E71_T72, 1, aID_FAILURE_E72_E1_T72, aID_SHORT_CIRCUIT_E72_E1_T72),
    BUFFER_TANK(E72_T71, 2, aID_FAILURE_E72_E2_T71, aID_SHORT_CIRCUIT_E72_E2_T71),
    BUFFER_TANK(E72_T72, 2, aID_FAILURE_E72_E2_T72, aID_SHORT_CIRCUIT_E72_E2_T72),
};
#undef BUFFER_TANK

class BufferTankTest : public DetectedSensorsTest, public ::testing::WithParamInterface<BufferTankCase> {
protected:
    // The T71 sensors are acknowledged beforehand, since without that they raise no alarm and the
    // range test would fail for them. The T72 sensors get no such flag and are expected to alarm
    // all the same.
    void SetUp() override
    {
        DetectedSensorsTest::SetUp();
        variable.SENSORS_E71_T71_ACKNOWLEDGED = 1;
        variable.SENSORS_E72_T71_ACKNOWLEDGED = 1;
        VARIABLE_Set(GetParam().board, 1);
    }

    // The board's value arriving, then a reading.
    static void Receive(int16_t value)
    {
        // The reader handles the tanks in one call, so the other tanks are read as well. The tests
        // look only at the tank of their own case.
        VARIABLE_Set(GetParam().display, value);
        SENSORS_ReadBufferTanks();
    }
    static int32_t Value(uint16_t id) { return VARIABLE_Get(id); }
};

// The corrected value replaces the received one in the display variable, so a reader that simply
// added the correction on each pass would go from 250 to 200 and then 150. A newly received 450
// must be corrected again, to 400.
TEST_P(BufferTankTest, TakesTheCorrectionOnceForEachValueReceived)
{
    const BufferTankCase& sensor = GetParam();
    VARIABLE_Set(sensor.correction, -50);
    Receive(300);
    // The checks come before the call, so the first round judges the reading made by Receive and
    // the later ones judge repeated readings of the same value.
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_EQ(Value(sensor.temp), 250) << pass;
        EXPECT_EQ(Value(sensor.display), 250) << pass;
        EXPECT_EQ(Value(sensor.status), 1) << pass;
        SENSORS_ReadBufferTanks();
    }
    Receive(450);
    EXPECT_EQ(Value(sensor.temp), 400);
}

// The edges are exact: 0 is a failure, 1500 a short circuit and 1499 valid. A failing value is
// overwritten with SENSORS_BROKEN, so the next pass finds that mark and must neither end the alarm
// nor raise another.
TEST_P(BufferTankTest, AlarmsOnEachSideOfItsRangeAndPassesOverAnAbsentValue)
{
    const BufferTankCase& sensor = GetParam();
    LetDelaysRunOut();
    Receive(0);
    EXPECT_TRUE(ALERT_IsActive(sensor.low));
    EXPECT_EQ(Value(sensor.display), SENSORS_BROKEN);
    EXPECT_EQ(Value(sensor.status), 0);
    Receive(SENSORS_BROKEN);  // no value from the board: the alarm stays as it is
    EXPECT_TRUE(ALERT_IsActive(sensor.low));
    EXPECT_EQ(Value(sensor.status), 0);
    LetDelaysRunOut();
    Receive(1500);
    EXPECT_TRUE(ALERT_IsActive(sensor.high));
    // The two alerts exclude each other: the high one replaces the low one that was still active.
    EXPECT_FALSE(ALERT_IsActive(sensor.low));
    Receive(1499);
    EXPECT_FALSE(ALERT_IsActive(sensor.high));
    EXPECT_EQ(Value(sensor.status), 1);
}

// Without its board the tank is skipped before any judgement. The 0 is not turned into
// SENSORS_BROKEN, the 77 stays, and no alarm comes even though the delays are over.
TEST_P(BufferTankTest, IsLeftAloneWithoutItsBoard)
{
    const BufferTankCase& sensor = GetParam();
    VARIABLE_Set(sensor.board, 0);
    VARIABLE_Set(sensor.temp, 77);
    LetDelaysRunOut();
    Receive(0);
    EXPECT_FALSE(ALERT_IsActive(sensor.low));
    EXPECT_EQ(Value(sensor.display), 0);
    EXPECT_EQ(Value(sensor.temp), 77);
}

INSTANTIATE_TEST_SUITE_P(BothBoards, BufferTankTest, ::testing::ValuesIn(kBufferTankCases),
                         [](const auto& info) { return std::string(info.param.sensor); });

// Uses the plain fixture because BufferTankTest acknowledges this sensor in its set-up, which
// would hide the detection tested here.
TEST_F(DetectedSensorsTest, ABufferTankIsDetectedOnItsFirstValidValueAndDisconnectedWhenItGoes)
{
    variable.IOB2741_1_WOOD_HEATING_CONNECTED = 1;
    variable.SENSORS_E71_T71_DISPLAY_TEMP = 1600;  // no sensor fitted: no alarm
    LetDelaysRunOut();
    SENSORS_ReadBufferTanks();
    EXPECT_EQ(+variable.SENSORS_E71_T71_CONNECTED, 0);
    EXPECT_EQ(+variable.SENSORS_E71_T71_ACKNOWLEDGED, 0);
    EXPECT_FALSE(ALERT_IsActive(aID_SENSOR_GT71_1_HIGH_ERROR));

    variable.SENSORS_E71_T71_DISPLAY_TEMP = 600;
    SENSORS_ReadBufferTanks();
    EXPECT_EQ(+variable.SENSORS_E71_T71_CONNECTED, 1);
    EXPECT_EQ(+variable.SENSORS_E71_T71_ACKNOWLEDGED, 1);
    EXPECT_EQ(+variable.SENSORS_E71_T71_STATUS, 1);

    variable.SENSORS_E71_T71_DISPLAY_TEMP = SENSORS_BROKEN;
    SENSORS_ReadBufferTanks();
    EXPECT_EQ(+variable.SENSORS_E71_T71_CONNECTED, 0);
    EXPECT_EQ(+variable.SENSORS_E71_T71_ACKNOWLEDGED, 1);
    EXPECT_EQ(+variable.SENSORS_E71_T71_STATUS, 0);
}

// ---- Pool sensors, the flow sensor of the real-estate tank and the cooling anti-freeze sensor.

TEST_F(DetectedSensorsTest, PoolSensorsAreUnusableWithoutThePoolBoard)
{
    // Both start at 1, so that a 0 afterwards must come from the run and not from the set-up.
    variable.SENSORS_E81_T81_STATUS = 1;
    variable.SENSORS_E81_T82_STATUS = 1;
    SENSORS_RunCommon();
    EXPECT_EQ(+variable.SENSORS_E81_T81_STATUS, 0);
    EXPECT_EQ(+variable.SENSORS_E81_T82_STATUS, 0);
}

TEST_F(DetectedSensorsTest, ThePoolFlowSensorWaitsForItsFirstValueThenConnectsAndAlarms)
{
    variable.SENSORS_E81_T81_STATUS = 1;
    // A value not yet received changes nothing: the status keeps the 1 set above and the sensor is
    // not connected.
    SENSORS_ReadE81T81();  // the init's not-received mark
    EXPECT_EQ(+variable.SENSORS_E81_T81_CONNECTED, 0);
    EXPECT_EQ(+variable.SENSORS_E81_T81_STATUS, 1);

    variable.SENSORS_E81_T81_CORRECTION = 4;
    variable.SENSORS_E81_T81_DISPLAY_TEMP = 280;
    SENSORS_ReadE81T81();
    EXPECT_EQ(+variable.SENSORS_E81_T81_CONNECTED, 1);
    EXPECT_EQ(+variable.SENSORS_E81_T81_ACKNOWLEDGED, 1);
    EXPECT_EQ(+variable.SENSORS_E81_T81_STATUS, 1);
    EXPECT_EQ(+variable.SENSORS_E81_T81_TEMP, 284);
    // Unlike the buffer tanks, this sensor leaves the display value at 280 and adds the correction
    // to it on each pass, so a second reading gives 284 again and not 288.
    SENSORS_ReadE81T81();
    EXPECT_EQ(+variable.SENSORS_E81_T81_TEMP, 284);  // the board's value stays shown as received

    LetDelaysRunOut();
    variable.SENSORS_E81_T81_DISPLAY_TEMP = 1000;
    SENSORS_ReadE81T81();
    EXPECT_EQ(+variable.SENSORS_E81_T81_CONNECTED, 0);
    EXPECT_EQ(+variable.SENSORS_E81_T81_STATUS, 0);
    EXPECT_EQ(+variable.SENSORS_E81_T81_DISPLAY_TEMP, SENSORS_BROKEN);
    EXPECT_TRUE(ALERT_IsActive(aID_SHORT_CIRCUIT_E81_T81));

    variable.SENSORS_E81_T81_ACKNOWLEDGED = 0;  // retired by the user
    // The value has to be written again, because the failing reading before replaced it with
    // SENSORS_BROKEN.
    variable.SENSORS_E81_T81_DISPLAY_TEMP = 1000;
    SENSORS_ReadE81T81();
    EXPECT_FALSE(ALERT_IsActive(aID_SHORT_CIRCUIT_E81_T81));
    EXPECT_EQ(+variable.SENSORS_E81_T81_STATUS, 0);
}

// This sensor needs no acknowledgement before it alarms. The broken mark is passed over and leaves
// the status at 1, whereas a received 1000 clears it and raises only the short-circuit alert.
TEST_F(DetectedSensorsTest, ThePoolSensorAlarmsOnEachSideWithoutDetection)
{
    variable.SENSORS_E81_T82_STATUS = 1;
    variable.SENSORS_E81_T82_DISPLAY_TEMP = SENSORS_BROKEN;
    SENSORS_ReadE81T82();
    EXPECT_EQ(+variable.SENSORS_E81_T82_STATUS, 1);

    variable.SENSORS_E81_T82_CORRECTION = -2;
    variable.SENSORS_E81_T82_DISPLAY_TEMP = 260;
    SENSORS_ReadE81T82();
    EXPECT_EQ(+variable.SENSORS_E81_T82_STATUS, 1);
    EXPECT_EQ(+variable.SENSORS_E81_T82_TEMP, 258);

    LetDelaysRunOut();
    variable.SENSORS_E81_T82_DISPLAY_TEMP = 1000;
    SENSORS_ReadE81T82();
    EXPECT_EQ(+variable.SENSORS_E81_T82_STATUS, 0);
    EXPECT_TRUE(ALERT_IsActive(aID_SHORT_CIRCUIT_E81_T82));
    EXPECT_FALSE(ALERT_IsActive(aID_FAILURE_E81_T82));
}

TEST_F(DetectedSensorsTest, TheHotWaterFlowSensorConnectsOnAPlausibleCount)
{
    SetSensorTemperature(ID_SENSORS_E41_T1, 450);
    SENSORS_ReadE41T1();
    EXPECT_EQ(+variable.SENSORS_E41_T1_CONNECTED, 1);
    EXPECT_EQ(+variable.SENSORS_E41_T1_ACKNOWLEDGED, 1);
    EXPECT_EQ(+variable.SENSORS_E41_T1_STATUS, 1);
    EXPECT_EQ(+variable.SENSORS_E41_T1_TEMP, 450);

    LetDelaysRunOut();
    SetSensorTemperature(ID_SENSORS_E41_T1, 1100);
    SENSORS_ReadE41T1();
    EXPECT_EQ(+variable.SENSORS_E41_T1_CONNECTED, 0);
    EXPECT_EQ(+variable.SENSORS_E41_T1_STATUS, 0);
    EXPECT_TRUE(ALERT_IsActive(aID_SHORT_CIRCUIT_E41_T1));
}

// A reading below zero is plausible here: -60 connects the sensor and stays as it is, while 1501
// is replaced by SENSORS_BROKEN.
TEST_F(DetectedSensorsTest, TheCoolingAntiFreezeSensorIsDetectedOnlyAndMarkedBrokenWhenItGoes)
{
    variable.SENSORS_E31_T32_DISPLAY_TEMP = -60;
    SENSORS_DetectE31T32();
    EXPECT_EQ(+variable.SENSORS_E31_T32_CONNECTED, 1);
    EXPECT_EQ(+variable.SENSORS_E31_T32_ACKNOWLEDGED, 1);
    EXPECT_EQ(+variable.SENSORS_E31_T32_DISPLAY_TEMP, -60);

    variable.SENSORS_E31_T32_DISPLAY_TEMP = 1501;
    SENSORS_DetectE31T32();
    EXPECT_EQ(+variable.SENSORS_E31_T32_CONNECTED, 0);
    EXPECT_EQ(+variable.SENSORS_E31_T32_ACKNOWLEDGED, 1);
    EXPECT_EQ(+variable.SENSORS_E31_T32_DISPLAY_TEMP, SENSORS_BROKEN);
}

// ---- Circuits of the extra boards.

TEST_F(DetectedSensorsTest, ACircuitsFlowSensorAlarmsOnlyWhileItsCircuitRuns)
{
    // Circuit 3 belongs to sensor E14. Its board must be connected and its mode set before the 0
    // counts as a failure.
    variable.IOB2741_3_EXTERN_HEAT_CONNECTED = 1;
    variable.MIXING_VALVE_MODE_3 = 1;
    variable.SENSORS_E14_T1_DISPLAY_TEMP = 0;
    LetDelaysRunOut();
    SENSORS_CheckCircuitFlowSensors();
    EXPECT_TRUE(ALERT_IsActive(aID_FAILURE_E14_T1));
    EXPECT_EQ(+variable.SENSORS_E14_T1_DISPLAY_TEMP, SENSORS_BROKEN);
    SENSORS_CheckCircuitFlowSensors();  // the broken mark leaves the alarm as it is
    EXPECT_TRUE(ALERT_IsActive(aID_FAILURE_E14_T1));

    // Switching the circuit off ends the alarm although the display value is still marked broken.
    variable.MIXING_VALVE_MODE_3 = 0;
    SENSORS_CheckCircuitFlowSensors();
    EXPECT_FALSE(ALERT_IsActive(aID_FAILURE_E14_T1));
}

TEST_F(DetectedSensorsTest, TheCoolingFlowSensorAlarmsWhileItIsATemperatureSensor)
{
    variable.IOB2741_MAIN_COOLING_CONNECTED = 1;
    variable.MV_COOLING_MAIN_FLOWSENSOR_TYPE = 0;
    // The variable is named after E11 but the alert after E31. The value stays out of range
    // throughout, so the alarm ends through the change of sensor type alone.
    variable.SENSORS_E11_T31_DISPLAY_TEMP = 1100;
    LetDelaysRunOut();
    SENSORS_CheckCircuitFlowSensors();
    EXPECT_TRUE(ALERT_IsActive(aID_SHORT_CIRCUIT_E31_T31));

    variable.MV_COOLING_MAIN_FLOWSENSOR_TYPE = 1;
    SENSORS_CheckCircuitFlowSensors();
    EXPECT_FALSE(ALERT_IsActive(aID_SHORT_CIRCUIT_E31_T31));
}

TEST_F(DetectedSensorsTest, DewPointAndHighFlowAlarmsFollowTheBoardsBits)
{
    LetDelaysRunOut();
    // The two masks number their bits differently. 0x81 sets bits 0 and 7, which cover E31 and E18
    // but not E12, while in the flow mask E18 is bit 6, 0x40.
    variable.MV_DEW_POINT_SENSOR_ALARM_BITMASK = 0x81;
    variable.MV_Ex_T1_ALARM_BITMASK = 0x40;
    SENSORS_CheckDewPointSensors();
    SENSORS_CheckCircuitHighFlow();
    EXPECT_TRUE(ALERT_IsActive(aID_DEW_POINT_E31));
    EXPECT_TRUE(ALERT_IsActive(aID_DEW_POINT_E18));
    EXPECT_FALSE(ALERT_IsActive(aID_DEW_POINT_E12));
    EXPECT_TRUE(ALERT_IsActive(aID_HIGH_FLOW_E18_T1));

    variable.MV_DEW_POINT_SENSOR_ALARM_BITMASK = 0;
    variable.MV_Ex_T1_ALARM_BITMASK = 0;
    SENSORS_CheckDewPointSensors();
    SENSORS_CheckCircuitHighFlow();
    EXPECT_FALSE(ALERT_IsActive(aID_DEW_POINT_E31));
    EXPECT_FALSE(ALERT_IsActive(aID_HIGH_FLOW_E18_T1));
}

TEST_F(DetectedSensorsTest, ACircuitsRoomSensorConnectsAlarmsOnceAcknowledgedAndRetiresWithItsCircuit)
{
    variable.MIXING_VALVE_MODE_2 = 1;
    variable.CURRENT_M_VALVE = 2;
    // Circuit 2 uses bit 2 of the masks, value 4, and its alerts carry the name E13.
    constexpr uint16_t kChannel = 1u << 2;
    variable.MV_T5_ACTUAL_2 = 215;
    SENSORS_CheckCircuitRoomSensors();
    EXPECT_EQ(variable.MV_T5_CONNECTED_BITMASK & kChannel, kChannel);
    EXPECT_EQ(variable.MV_T5_ACKNOWLEDGED_BITMASK & kChannel, kChannel);
    EXPECT_EQ(+variable.SENSORS_E1x_T5_ACKNOWLEDGED, 1);

    LetDelaysRunOut();
    variable.MV_T5_ACTUAL_2 = -10;
    SENSORS_CheckCircuitRoomSensors();
    EXPECT_TRUE(ALERT_IsActive(aID_FAILURE_E13_T5));
    EXPECT_EQ(variable.MV_T5_CONNECTED_BITMASK & kChannel, 0);
    EXPECT_EQ(+variable.MV_T5_ACTUAL_2, SENSORS_BROKEN);

    // Switching the circuit off clears the acknowledgement as well as the alarm, whereas a mere
    // failure clears only the connected bit.
    variable.MIXING_VALVE_MODE_2 = 0;
    SENSORS_CheckCircuitRoomSensors();
    EXPECT_EQ(variable.MV_T5_ACKNOWLEDGED_BITMASK & kChannel, 0);
    EXPECT_FALSE(ALERT_IsActive(aID_FAILURE_E13_T5));
}

TEST_F(DetectedSensorsTest, ThePrimaryCoolingCircuitsRoomSensorIsShownAsCircuitEight)
{
    // Circuit 8 is only the number by which the sensor is shown. In the mask it uses bit 0, not
    // bit 8.
    variable.CURRENT_M_VALVE = 8;
    variable.MV_T5_ACTUAL_PRI_COOLING = 240;
    SENSORS_CheckCircuitRoomSensors();
    EXPECT_EQ(variable.MV_T5_ACKNOWLEDGED_BITMASK & 1u, 1u);
    EXPECT_EQ(+variable.SENSORS_E1x_T5_ACKNOWLEDGED, 1);
}

}  // namespace
