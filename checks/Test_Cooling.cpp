// Checks of the cooling functions of the small optional board's own regulator, on one board
// shared by all of them: the cooling decision, the pump and change-over valve outputs, the
// cooling setpoint, the dew-point and brine sensor alarms, the freeze guard, the mixing valve's
// reset and its flow setpoint. The board is built without a panel, as a headless run has none.
#include <memory>

#include "CheckModules.h"
#include "CheckSet.h"
#include "IOB_Circuits.h"
#include "SmallOptionalBoard.h"
#include "Test.h"

using namespace IOB2741;

namespace {

// Created by the first check to run, freed by the last.
std::unique_ptr<SmallOptionalBoard> SmallOptional;

// Assigning over an existing board frees it once the new one is built, so a pointer or reference
// taken into the old board is invalid after this call.
void Test_Cooling_CreateBoard()
{
    SmallOptional = std::make_unique<SmallOptionalBoard>();
}

// The common starting state; everything else stays as the previous check left it. A check run
// on its own gets a new board.
void Test_Cooling_ResetBoard()
{
    // The cooling decision's check frees the board at its end, so the check after it also comes
    // through here and starts from the registers as the constructor leaves them.
    if (!SmallOptional) {
        Test_Cooling_CreateBoard();
    }
    int16_t* const r = SmallOptional->IOB_SYSVAR;
    // Temperatures are in tenths of a degree, so 200 is 20.0 degrees. Timers, hardware outputs and
    // registers not listed here, such as COOLING_ACTIVE and E31_T2_ACKNOWLEDGED, carry over; a
    // check that depends on one has to set it itself.
    r[T1_SETPOINT] = 200;
    r[T5_ACTUAL] = 0;
    r[CAN_ROOM_TEMP] = 0;
    r[COOLING_ACTIVE_LOCAL] = 0;
    r[ROOM_TEMP] = 0;
    r[ROOM_SETPOINT_SHIFT] = 0;
    r[E31_T2_SENSOR_ALARM] = 0;
    r[DEW_POINT_SENSOR_ACTIVATED] = 0;
    r[HEATING_SEASON] = 0;
    r[SCREED_DRYING] = 0;
    r[MIXING_VALVE_MODE] = 0;
    // The base of 200 plus the increase of 20 gives 22.0 degrees, which lies between the room
    // temperatures 200 and 250 used for the cooling decision.
    r[ROOM_SETPOINT_BASE] = 200;
    r[COOLING_INCREASE_ROOM_SETPOINT] = 20;
    r[COOLING_GT45_INFLUENCE] = 10;
}

// Resetting an empty pointer does nothing, so the module's exit may call this again after a check
// has already freed the board.
void Test_Cooling_DestroyBoard()
{
    SmallOptional.reset();
}

// The number selects the regulator function: 0 cooling decision, 1 cooling setpoint, 2 dew-point
// sensor alarm, 3 freeze guard, 4 brine sensor alarm, 5 pump G1, 6 change-over valve, 7 pump G2, 8
// mixing valve reset, 9 flow setpoint. A board must exist, since the pointer is dereferenced
// directly.
void Evaluate(uint8_t function)
{
    IOB_ExecuteFunction(*SmallOptional, function);
}

// One sequence in which every step builds on the state the previous one left: off in cool weather,
// on in warm weather, off for a cool room, on again, off in the heating season. The steps cannot
// be reordered freely.
class COOLINGCOOLING_Cooling_1aTest : public Test {
public:
    COOLINGCOOLING_Cooling_1aTest() : Test("COOLING_Cooling_1aTest") {}
    void Execute(TestResult& result) override
    {
        Test_Cooling_ResetBoard();
        SmallOptional->IOB_SYSVAR[MIXING_VALVE_MODE] = 1;
        // The limit is in whole degrees while the outdoor readings are in tenths: 21 lies between
        // 200 and 220, that is between 20.0 and 22.0 degrees.
        SmallOptional->IOB_SYSVAR[COOLING_OUTDOOR_TEMPERATURE_LIMIT] = 21;
        SmallOptional->IOB_SYSVAR[COOLING_GT45_INFLUENCE] = 10;
        SmallOptional->IOB_SYSVAR[COOLING_INCREASE_ROOM_SETPOINT] = 20;
        SmallOptional->IOB_SYSVAR[OUTDOOR_TEMP] = 200;
        Evaluate(0);
        Evaluate(0);
        CHECK(!SmallOptional->IOB_SYSVAR[COOLING_ACTIVE_LOCAL]);

        SmallOptional->IOB_SYSVAR[OUTDOOR_TEMP] = 220;
        SmallOptional->IOB_SYSVAR[ROOM_TEMP] = 250;
        Evaluate(0);
        // Writing 0 ends the minute delay without waiting. It follows a pass with the warm
        // readings, so the next pass finds them already present and the time over.
        SmallOptional->Regulator.MinuteTimer[0] = 0;
        SmallOptional->IOB_SYSVAR[COOLING_ACTIVE] = 1;
        SmallOptional->IOB_SYSVAR[MIXING_VALVE_MODE] = 3;
        Evaluate(0);
        CHECK(SmallOptional->IOB_SYSVAR[COOLING_ACTIVE_LOCAL]);

        // With room sensor type 1, a room at 20.0 degrees ends cooling in a single pass, with no
        // timer touched.
        SmallOptional->IOB_SYSVAR[COOLING_ROOMSENSOR_TYPE] = 1;
        SmallOptional->IOB_SYSVAR[ROOM_TEMP] = 200;
        Evaluate(0);
        CHECK(!SmallOptional->IOB_SYSVAR[COOLING_ACTIVE_LOCAL]);

        // Cooling has to be on again here, otherwise the switch-off checked in the next step would
        // show nothing.
        SmallOptional->IOB_SYSVAR[COOLING_ROOMSENSOR_TYPE] = 0;
        SmallOptional->IOB_SYSVAR[ROOM_TEMP] = 250;
        SmallOptional->IOB_SYSVAR[COOLING_ACTIVE] = 1;
        SmallOptional->IOB_SYSVAR[MIXING_VALVE_MODE] = 3;
        Evaluate(0);
        CHECK(SmallOptional->IOB_SYSVAR[COOLING_ACTIVE_LOCAL]);

        SmallOptional->IOB_SYSVAR[OUTDOOR_TEMP] = 200;
        SmallOptional->IOB_SYSVAR[HEATING_SEASON] = 1;
        Evaluate(0);
        // The switch-off also goes through the minute timer: one pass with the cold reading, the
        // time run out, then the pass whose result is checked.
        SmallOptional->Regulator.MinuteTimer[0] = 0;
        Evaluate(0);
        CHECK(!SmallOptional->IOB_SYSVAR[COOLING_ACTIVE_LOCAL]);

        // Keeps the timer, COOLING_ACTIVE and the other values set above from reaching the next
        // check, whose reset builds a new board.
        Test_Cooling_DestroyBoard();
    }
};

// The output lives in IOB_HWVAR, which the common reset does not clear, so the off state is read
// only after an evaluation of its own. The pump is left on at the end.
class COOLINGCOOLING_Pump_1aTest : public Test {
public:
    COOLINGCOOLING_Pump_1aTest() : Test("COOLING_Pump_1aTest") {}
    void Execute(TestResult& result) override
    {
        Test_Cooling_ResetBoard();
        Evaluate(5);
        CHECK(!SmallOptional->IOB_HWVAR[PUMP_G1]);
        SmallOptional->IOB_SYSVAR[COOLING_ACTIVE_LOCAL] = 1;
        SmallOptional->IOB_SYSVAR[MIXING_VALVE_MODE] = 2;
        Evaluate(5);
        CHECK(SmallOptional->IOB_HWVAR[PUMP_G1]);
    }
};

// The change-over valve is given the same inputs as pump G1, active cooling and mixing valve mode
// 2, but has its own function and output.
class COOLINGCOOLING_Vxv_Cooling_1aTest : public Test {
public:
    COOLINGCOOLING_Vxv_Cooling_1aTest() : Test("COOLING_Vxv_Cooling_1aTest") {}
    void Execute(TestResult& result) override
    {
        Test_Cooling_ResetBoard();
        Evaluate(6);
        CHECK(!SmallOptional->IOB_HWVAR[VXV_COOLING]);
        SmallOptional->IOB_SYSVAR[COOLING_ACTIVE_LOCAL] = 1;
        SmallOptional->IOB_SYSVAR[MIXING_VALVE_MODE] = 2;
        Evaluate(6);
        CHECK(SmallOptional->IOB_HWVAR[VXV_COOLING]);
    }
};

// The setpoint is the dew point of the air plus the under-swing zone, held at COOLING_SETPOINT_MIN
// or above. The pairs of temperature and humidity show both the sum and the floor.
class COOLINGCOOLING_Setpoint_1aTest : public Test {
public:
    COOLINGCOOLING_Setpoint_1aTest() : Test("COOLING_Setpoint_1aTest") {}
    void Execute(TestResult& result) override
    {
        Test_Cooling_ResetBoard();
        SmallOptional->IOB_SYSVAR[COOLING_UNDER_SWING_ZONE] = 20;
        SmallOptional->IOB_SYSVAR[COOLING_SETPOINT_MIN] = 100;
        // The dew-point sensor is not activated yet, so the setpoint is simply the minimum.
        Evaluate(1);
        CHECK_EQUAL(SmallOptional->IOB_SYSVAR[COOLING_SETPOINT], SmallOptional->IOB_SYSVAR[COOLING_SETPOINT_MIN]);

        SmallOptional->IOB_SYSVAR[DEW_POINT_SENSOR_ACTIVATED] = 1;
        SmallOptional->IOB_SYSVAR[DEW_POINT_SENSOR_ALARM] = 0;
        // At 25.0 degrees and 50 percent the dew point is about 13.8 degrees; 138 plus the zone of
        // 20 gives 158.
        SmallOptional->IOB_SYSVAR[COOLING_T5_10V] = 250;
        SmallOptional->IOB_SYSVAR[COOLING_10V_RELATIVE_HUMIDITY] = 50;
        Evaluate(1);
        CHECK_EQUAL(SmallOptional->IOB_SYSVAR[COOLING_SETPOINT], 158);

        // Two degrees warmer at the same humidity, the dew point is about 15.6 degrees, and 156
        // plus 20 gives 176.
        SmallOptional->IOB_SYSVAR[COOLING_T5_10V] = 270;
        SmallOptional->IOB_SYSVAR[COOLING_10V_RELATIVE_HUMIDITY] = 50;
        Evaluate(1);
        CHECK_EQUAL(SmallOptional->IOB_SYSVAR[COOLING_SETPOINT], 176);

        // The dew point is about 6.7 degrees; 67 plus 20 is 87, below the minimum, so 100 is used.
        SmallOptional->IOB_SYSVAR[COOLING_T5_10V] = 120;
        SmallOptional->IOB_SYSVAR[COOLING_10V_RELATIVE_HUMIDITY] = 70;
        Evaluate(1);
        CHECK_EQUAL(SmallOptional->IOB_SYSVAR[COOLING_SETPOINT], 100);

        // Dry air puts the dew point near 0.5 degrees, so the minimum applies although the room is
        // as warm as in the first pair.
        SmallOptional->IOB_SYSVAR[COOLING_T5_10V] = 250;
        SmallOptional->IOB_SYSVAR[COOLING_10V_RELATIVE_HUMIDITY] = 20;
        Evaluate(1);
        CHECK_EQUAL(SmallOptional->IOB_SYSVAR[COOLING_SETPOINT], 100);
    }
};

// A bad reading has to last through a delay before the alarm comes, while a good one clears it in
// a single pass. Faults are therefore evaluated with EvaluateAfterDelay and recoveries just once.
class COOLINGDEW_POINT_Sensor_AlarmTest : public Test {
public:
    COOLINGDEW_POINT_Sensor_AlarmTest() : Test("DEW_POINT_Sensor_AlarmTest") {}
    void Execute(TestResult& result) override
    {
        Test_Cooling_ResetBoard();
        SetReadings(24, 4);
        Evaluate(2);
        CHECK(!SmallOptional->IOB_SYSVAR[DEW_POINT_SENSOR_ALARM]);

        SmallOptional->IOB_SYSVAR[DEW_POINT_SENSOR_ACTIVATED] = 1;
        SetReadings(250, 50);
        Evaluate(2);
        CHECK(!SmallOptional->IOB_SYSVAR[DEW_POINT_SENSOR_ALARM]);

        // The alarm raised at 2.4 degrees is gone at 5.1, and the one raised at 40.1 is gone at
        // 34.9. For humidity, 4 and 99 percent raise it and 96 clears it.
        SetReadings(24, 50);
        EvaluateAfterDelay();
        CHECK(SmallOptional->IOB_SYSVAR[DEW_POINT_SENSOR_ALARM]);

        SetReadings(51, 50);
        Evaluate(2);
        CHECK(!SmallOptional->IOB_SYSVAR[DEW_POINT_SENSOR_ALARM]);

        SetReadings(401, 50);
        EvaluateAfterDelay();
        CHECK(SmallOptional->IOB_SYSVAR[DEW_POINT_SENSOR_ALARM]);

        SetReadings(349, 50);
        Evaluate(2);
        CHECK(!SmallOptional->IOB_SYSVAR[DEW_POINT_SENSOR_ALARM]);

        SetReadings(250, 4);
        EvaluateAfterDelay();
        CHECK(SmallOptional->IOB_SYSVAR[DEW_POINT_SENSOR_ALARM]);

        // This recovery is driven from two voltages through IOB_ShuntControl, not by written
        // readings and function 2.
        SmallOptional->IOB_SYSVAR[TM5_VOLTAGE] = 50;
        SmallOptional->IOB_SYSVAR[TM1_VOLTAGE] = 11;
        IOB_ShuntControl(SmallOptional->Regulator);
        CHECK(!SmallOptional->IOB_SYSVAR[DEW_POINT_SENSOR_ALARM]);

        SetReadings(250, 99);
        EvaluateAfterDelay();
        CHECK(SmallOptional->IOB_SYSVAR[DEW_POINT_SENSOR_ALARM]);

        SetReadings(250, 96);
        Evaluate(2);
        CHECK(!SmallOptional->IOB_SYSVAR[DEW_POINT_SENSOR_ALARM]);
    }

private:
    // Writes the inputs only; the alarm keeps its old value until the next evaluation.
    static void SetReadings(int16_t temperature, int16_t humidity)
    {
        SmallOptional->IOB_SYSVAR[COOLING_T5_10V] = temperature;
        SmallOptional->IOB_SYSVAR[COOLING_10V_RELATIVE_HUMIDITY] = humidity;
    }
    // Evaluates, lets the alarm delay run out, and evaluates again.
    static void EvaluateAfterDelay()
    {
        Evaluate(2);
        // The dew-point alarm waits on SecondTimer[5], the brine sensor alarm on SecondTimer[6].
        // The timer is cleared after the first pass because that is the pass that meets the bad
        // reading.
        SmallOptional->Regulator.SecondTimer[5] = 0;
        Evaluate(2);
    }
};

// The guard stays off while cooling is inactive or E31_T2 is warm. It comes on when cooling is
// active, the sensor acknowledged, and the sensor either cold or in alarm.
class COOLINGCOOLING_Freezeguard_1aTest : public Test {
public:
    COOLINGCOOLING_Freezeguard_1aTest() : Test("COOLING_Freezeguard_1aTest") {}
    void Execute(TestResult& result) override
    {
        Test_Cooling_ResetBoard();
        int16_t* const r = SmallOptional->IOB_SYSVAR;
        r[COOLING_FREEZEGUARD_START] = 3;
        r[E31_T2_TEMP] = -20;
        Evaluate(3);
        CHECK(!SmallOptional->IOB_SYSVAR[COOLING_FREEZEGUARD]);

        r[COOLING_ACTIVE_LOCAL] = 1;
        r[E31_T2_TEMP] = 150;
        Evaluate(3);
        CHECK(!SmallOptional->IOB_SYSVAR[COOLING_FREEZEGUARD]);

        r[COOLING_ACTIVE_LOCAL] = 1;
        // The common reset does not touch the acknowledgement, so the check sets it here and
        // clears it again before it ends.
        r[E31_T2_ACKNOWLEDGED] = 1;
        r[E31_T2_TEMP] = -20;
        Evaluate(3);
        CHECK(SmallOptional->IOB_SYSVAR[COOLING_FREEZEGUARD]);

        r[COOLING_ACTIVE_LOCAL] = 0;
        r[E31_T2_ACKNOWLEDGED] = 0;
        r[E31_T2_TEMP] = 51;
        Evaluate(3);
        CHECK(!SmallOptional->IOB_SYSVAR[COOLING_FREEZEGUARD]);

        r[COOLING_ACTIVE_LOCAL] = 1;
        r[E31_T2_ACKNOWLEDGED] = 1;
        // The temperature is still 51 from the step before, so the guard comes on for the sensor
        // alarm and not for cold.
        r[E31_T2_SENSOR_ALARM] = 1;
        Evaluate(3);
        CHECK(SmallOptional->IOB_SYSVAR[COOLING_FREEZEGUARD]);

        r[COOLING_ACTIVE_LOCAL] = 0;
        r[E31_T2_ACKNOWLEDGED] = 0;
        r[E31_T2_SENSOR_ALARM] = 0;
        Evaluate(3);
        CHECK(!SmallOptional->IOB_SYSVAR[COOLING_FREEZEGUARD]);
    }
};

// The alarm comes at -11.0 and 152.0 degrees and clears at -9.0 and 29.0, with the same delay
// before an alarm and the same immediate recovery as the dew-point sensor.
class COOLINGCOOLING_GT72_Sensor_Alarm_1aTest : public Test {
public:
    COOLINGCOOLING_GT72_Sensor_Alarm_1aTest() : Test("COOLING_GT72_Sensor_Alarm_1aTest") {}
    void Execute(TestResult& result) override
    {
        Test_Cooling_ResetBoard();
        SmallOptional->IOB_SYSVAR[E31_T2_ACKNOWLEDGED] = 1;
        SmallOptional->IOB_SYSVAR[E31_T2_TEMP] = -110;
        // One pass with the bad reading is not enough, as the delay has not run out; the good
        // reading that follows keeps the alarm off.
        Evaluate(4);
        CHECK(!SmallOptional->IOB_SYSVAR[E31_T2_SENSOR_ALARM]);

        SmallOptional->IOB_SYSVAR[E31_T2_TEMP] = 150;
        Evaluate(4);
        CHECK(!SmallOptional->IOB_SYSVAR[E31_T2_SENSOR_ALARM]);

        SmallOptional->IOB_SYSVAR[E31_T2_TEMP] = -110;
        EvaluateAfterDelay();
        CHECK(SmallOptional->IOB_SYSVAR[E31_T2_SENSOR_ALARM]);

        SmallOptional->IOB_SYSVAR[E31_T2_TEMP] = -90;
        Evaluate(4);
        CHECK(!SmallOptional->IOB_SYSVAR[E31_T2_SENSOR_ALARM]);

        SmallOptional->IOB_SYSVAR[E31_T2_TEMP] = 1520;
        EvaluateAfterDelay();
        CHECK(SmallOptional->IOB_SYSVAR[E31_T2_SENSOR_ALARM]);

        SmallOptional->IOB_SYSVAR[E31_T2_TEMP] = 290;
        Evaluate(4);
        CHECK(!SmallOptional->IOB_SYSVAR[E31_T2_SENSOR_ALARM]);

        // The common reset would leave the acknowledgement set for the checks that share this
        // board.
        SmallOptional->IOB_SYSVAR[E31_T2_ACKNOWLEDGED] = 0;
    }

private:
    // Evaluates, lets the alarm delay run out, and evaluates again.
    static void EvaluateAfterDelay()
    {
        Evaluate(4);
        SmallOptional->Regulator.SecondTimer[6] = 0;
        Evaluate(4);
    }
};

// The mode stays 2 throughout and only COOLING_ACTIVE_LOCAL is cleared, so the second half shows
// the pump following that register.
class COOLINGCOOLING_Ground_Water_Pump_1aTest : public Test {
public:
    COOLINGCOOLING_Ground_Water_Pump_1aTest() : Test("COOLING_Ground_Water_Pump_1aTest") {}
    void Execute(TestResult& result) override
    {
        Test_Cooling_ResetBoard();
        SmallOptional->IOB_SYSVAR[COOLING_ACTIVE_LOCAL] = 1;
        SmallOptional->IOB_SYSVAR[MIXING_VALVE_MODE] = 2;
        Evaluate(7);
        CHECK(SmallOptional->IOB_HWVAR[PUMP_G2]);
        SmallOptional->IOB_SYSVAR[COOLING_ACTIVE_LOCAL] = 0;
        Evaluate(7);
        CHECK(!SmallOptional->IOB_HWVAR[PUMP_G2]);
    }
};

class IOB_SmallOptional_SV41_ShuntMIXINGVALVE_RESET_PIDTest : public Test {
public:
    IOB_SmallOptional_SV41_ShuntMIXINGVALVE_RESET_PIDTest() : Test("MIXINGVALVE_RESET_PIDTest") {}
    void Execute(TestResult& result) override
    {
        Test_Cooling_ResetBoard();
        int16_t* const r = SmallOptional->IOB_SYSVAR;
        IOB_Regulator& regulator = SmallOptional->Regulator;
        // The board is shared, so the PID registers and the valve position are put back at the
        // end, whatever the reset made of them.
        const int16_t savedSetpoint = r[PID_SETPOINT];
        const int16_t savedActual = r[PID_ACTUAL];
        const float savedPosition = regulator.ValvePosition;
        r[PID_SETPOINT] = 15;
        r[PID_ACTUAL] = 10;
        regulator.ValvePosition = 45.0f;
        Evaluate(8);
        CHECK_EQUAL(r[PID_SETPOINT], 0);
        CHECK_EQUAL(r[PID_ACTUAL], 0);
        // The cast drops the fraction, so any position between -1 and 1 counts as 0.
        CHECK_EQUAL(static_cast<int32_t>(regulator.ValvePosition), 0);
        r[PID_SETPOINT] = savedSetpoint;
        r[PID_ACTUAL] = savedActual;
        regulator.ValvePosition = savedPosition;
    }
};

// Function 9 limits T1_SETPOINT in place, reading and writing the same register, so the input is
// written anew before each further step.
class IOB_SmallOptional_SV41_ShuntMIXINGVALVE_CALCULATE_M_VALVE_SETPOINTTest : public Test {
public:
    IOB_SmallOptional_SV41_ShuntMIXINGVALVE_CALCULATE_M_VALVE_SETPOINTTest()
        : Test("MIXINGVALVE_CALCULATE_M_VALVE_SETPOINTTest")
    {
    }
    void Execute(TestResult& result) override
    {
        // Replaces the shared board even if one exists, so the curve limits are those of a new
        // board and not what another check left.
        Test_Cooling_CreateBoard();
        Test_Cooling_ResetBoard();
        int16_t* const r = SmallOptional->IOB_SYSVAR;
        Evaluate(9);
        CHECK_EQUAL(r[T1_SETPOINT], 200);
        CHECK(!SmallOptional->IOB_SYSVAR[ROOMSENSOR_INFLUENCE]);

        r[T1_SETPOINT] = 450;
        Evaluate(9);
        CHECK_EQUAL(r[T1_SETPOINT], r[HEATING_CURVE_MAX]);

        r[T1_SETPOINT] = 50;
        // With a start temperature of 0 the freeze guard's floor is only 0 + 30 = 30, below the
        // input of 50, so the curve's minimum decides.
        r[SHUNT_FREEZEGUARD_START_TEMP] = 0;
        Evaluate(9);
        CHECK_EQUAL(r[T1_SETPOINT], r[HEATING_CURVE_MIN]);

        r[T1_SETPOINT] = 50;
        // Now the floor is 80 + 30 = 110, and the input of 5.0 degrees is raised to 11.0.
        r[SHUNT_FREEZEGUARD_START_TEMP] = 80;
        Evaluate(9);
        CHECK_EQUAL(r[T1_SETPOINT], r[SHUNT_FREEZEGUARD_START_TEMP] + 30);
    }
};

// A check class belongs to the module only by being named in this list.
CheckSet<COOLINGCOOLING_Cooling_1aTest, COOLINGCOOLING_Pump_1aTest, COOLINGCOOLING_Vxv_Cooling_1aTest,
         COOLINGCOOLING_Setpoint_1aTest, COOLINGDEW_POINT_Sensor_AlarmTest, COOLINGCOOLING_Freezeguard_1aTest,
         COOLINGCOOLING_GT72_Sensor_Alarm_1aTest, COOLINGCOOLING_Ground_Water_Pump_1aTest,
         IOB_SmallOptional_SV41_ShuntMIXINGVALVE_RESET_PIDTest,
         IOB_SmallOptional_SV41_ShuntMIXINGVALVE_CALCULATE_M_VALVE_SETPOINTTest>
    checks;

}  // namespace

// No board is made here; the reset at the start of the first check does that.
void Test_Cooling_Init()
{
    checks.Construct();
}

void Test_Cooling_Exit()
{
    checks.Destroy();
    Test_Cooling_DestroyBoard();
}
