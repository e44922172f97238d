// The small board's regulator over a register file with the factory settings: heating curve,
// calendar and room programs, season, room sources and knob, valve actuator and controllers,
// dew point and the guards against registers a bus frame can set to anything.
#include <gtest/gtest.h>

#include "IOB_Calendar.h"
#include "IOB_Circuits.h"
#include "IOB_Cooling.h"
#include "IOB_Inputs.h"
#include "IOB_Setpoints.h"
#include "IOB_Valve.h"
#include "SmallOptionalDefaults.h"
#include "core/communication/canid.h"

using namespace IOB2741;

namespace {

class RegulatorTest : public ::testing::Test {
protected:
    IOB_RegisterFile board;
    IOB_Regulator regulator;

    void SetUp() override
    {
        IOB_LoadDefaults(board, true, BOARD_IOB2741_EXTERN_HEAT);
        IOB_RegulatorInit(regulator, board);
    }
    int16_t& R(uint16_t n) { return board.IOB_SYSVAR[n]; }
    int16_t& H(uint16_t n) { return board.IOB_HWVAR[n]; }
    void Seconds(int count)
    {
        for (int i = 0; i < count; ++i) {
            IOB_SecondTick(regulator);
        }
    }
    void Minutes(int count)
    {
        for (int i = 0; i < count; ++i) {
            IOB_MinuteTick(regulator);
        }
    }
};

// The factory curve: 22.0 degrees at +20.0 outdoors, 35.0 at -35.0, twelve points.
TEST_F(RegulatorTest, HeatingCurveInterpolatesBetweenItsPoints)
{
    R(CURVE_POINTS) = IOB_CurvePoints(R(CURVE_RIGHT_X));
    ASSERT_EQ(R(CURVE_POINTS), 12);
    const struct {
        int16_t outdoor;
        int16_t flow;
    } cases[] = {
        {250, 220}, {201, 220}, {200, 220},  // +20.0 lies on the first segment
        {150, 232}, {-275, 332}, {-325, 344}, {-350, 350}, {-351, 350},
    };
    for (const auto& c : cases) {
        R(OUTDOOR_TEMP) = c.outdoor;
        IOB_HeatingCurve(regulator);
        EXPECT_EQ(R(T1_SETPOINT), c.flow) << c.outdoor;
    }
    R(CURVE_LAST_OFFSET) = 5;
    R(OUTDOOR_TEMP) = 200;
    IOB_HeatingCurve(regulator);
    EXPECT_EQ(R(T1_SETPOINT), 225);
}

TEST_F(RegulatorTest, HeatingCurveStaysWithinItsRegistersWhateverTheBusSets)
{
    R(OUTDOOR_TEMP) = 150;
    R(CURVE_POINTS) = -7;  // as two points: one segment to the right end
    IOB_HeatingCurve(regulator);
    EXPECT_EQ(R(T1_SETPOINT), 231);
    R(CURVE_POINTS) = 32767;
    IOB_HeatingCurve(regulator);
    EXPECT_EQ(R(T1_SETPOINT), 232);
    R(CURVE_RIGHT_X) = 200;  // a curve without width
    R(OUTDOOR_TEMP) = 200;
    IOB_HeatingCurve(regulator);
    EXPECT_EQ(R(T1_SETPOINT), R(CURVE_RIGHT_Y));
    EXPECT_EQ(IOB_CurvePoints(-32768), 661);
    EXPECT_EQ(IOB_CurvePoints(300), 7);
}

TEST_F(RegulatorTest, ANewHeatingSystemTypeMovesTheCurveEndAndMaximum)
{
    IOB_HeatingCurve(regulator);  // the first call only records the type
    EXPECT_EQ(R(CURVE_RIGHT_Y), 350);
    R(HEATING_SYSTEM_TYPE) = 0;
    IOB_HeatingCurve(regulator);
    EXPECT_EQ(R(CURVE_RIGHT_Y), 600);
    EXPECT_EQ(R(HEATING_CURVE_MAX), 800);
}

TEST_F(RegulatorTest, AHolidayRunsFromTheDayAfterItsStartToTheDayBeforeItsStop)
{
    const int16_t dates[] = {24, 5, 10, 24, 5, 14};
    std::copy(std::begin(dates), std::end(dates), board.IOB_SYSVAR + HOLIDAY_START);
    R(HOLIDAY_ON) = 1;
    R(CLOCK_YEAR) = 24;
    R(CLOCK_MONTH) = 5;
    const struct {
        int16_t day;
        int16_t active;
        int16_t on;
    } days[] = {{10, 0, 1}, {11, 1, 1}, {13, 1, 1}, {14, 0, 0}};
    for (const auto& d : days) {
        R(CLOCK_DAY) = d.day;
        IOB_CalendarStep(regulator);
        EXPECT_EQ(R(HOLIDAY_ACTIVE), d.active) << d.day;
        EXPECT_EQ(R(HOLIDAY_ON), d.on) << d.day;
    }
    R(HOLIDAY_ON) = 1;
    R(HOLIDAY_STOP + 1) = 13;  // no such month: no holiday
    R(CLOCK_DAY) = 12;
    IOB_CalendarStep(regulator);
    EXPECT_EQ(R(HOLIDAY_ACTIVE), 0);
}

// Windows as the controller stores them: high byte the start, low byte the stop, in half
// hours; bit 6 of the high byte the state inside.
TEST_F(RegulatorTest, RoomProgramsSwitchInTheControllersByteOrder)
{
    constexpr int16_t FROM_0530_TO_2200 = 11 << 8 | 44;
    constexpr int16_t STATE_INSIDE = 0x4000;
    const struct {
        int16_t mode;
        int16_t program;
        int16_t window;
        int16_t weekday;
        int16_t hour;
        int16_t minute;
        int16_t state;
    } cases[] = {
        {0, 1, FROM_0530_TO_2200, 1, 5, 0, 1},
        {0, 1, FROM_0530_TO_2200, 1, 5, 30, 0},
        {0, 1, FROM_0530_TO_2200, 1, 21, 59, 0},
        {0, 1, FROM_0530_TO_2200, 1, 22, 0, 1},
        {0, 1, FROM_0530_TO_2200 | STATE_INSIDE, 1, 12, 0, 1},
        {0, 2, 48, 3, 12, 0, 0},               // the default window: the whole day, never lowered
        {0, 3, 0, 6, 6, 0, 1},                 // built-in program 3: Saturdays 06:30..23:30
        {0, 3, 0, 6, 7, 0, 0},
        {0, 0, FROM_0530_TO_2200, 1, 3, 0, 0},  // no program
        {0, 1, FROM_0530_TO_2200, 0, 3, 0, 0},  // no weekday from the clock yet
        {0, 1, FROM_0530_TO_2200, 9, 3, 0, 0},
        {1, 1, FROM_0530_TO_2200, 1, 3, 0, 0},  // always comfort
        {2, 1, FROM_0530_TO_2200, 1, 12, 0, 1}, // always lowered
    };
    for (const auto& c : cases) {
        R(PROGRAM_MODE) = c.mode;
        R(TIMEPROGRAM) = c.program;
        std::fill_n(board.IOB_SYSVAR + DAY_PROGRAMS, DAYS_PER_PROGRAM, c.window);
        R(CLOCK_WEEKDAY) = c.weekday;
        R(CLOCK_HOUR) = c.hour;
        R(CLOCK_MINUTE) = c.minute;
        IOB_CalendarStep(regulator);
        EXPECT_EQ(R(TIMEPROGRAM_STATE), c.state) << c.program << " " << c.weekday << " " << c.hour << ":" << c.minute;
    }
}

TEST_F(RegulatorTest, TheSeasonByOutdoorTemperatureEndsAfterItsStopDelay)
{
    R(SEASON_MODE) = 1;
    R(OUTDOOR_TEMP) = 100;  // below the immediate limit of 13.0
    IOB_HeatingSeason(regulator);
    EXPECT_EQ(R(HEATING_SEASON), 1);
    R(OUTDOOR_TEMP) = 200;  // above the delayed limit of 18.0
    IOB_HeatingSeason(regulator);
    Minutes(4 * 60 - 1);
    IOB_HeatingSeason(regulator);
    EXPECT_EQ(R(HEATING_SEASON), 1);
    Minutes(1);
    IOB_HeatingSeason(regulator);
    EXPECT_EQ(R(HEATING_SEASON), 0);
}

TEST_F(RegulatorTest, TheAttenuatedRoomTemperatureFollowsATenthAtATime)
{
    R(ROOM_TEMP) = 215;
    R(ATTENUATED_ROOM_TEMP) = 200;
    R(ROOM_ATTENUATION) = 1;  // 36 / 15 = 2.4 s a step
    IOB_AttenuateRoomTemp(regulator);
    EXPECT_EQ(R(ATTENUATED_ROOM_TEMP), 201);
    IOB_AttenuateRoomTemp(regulator);  // not twice within a second
    Seconds(1);
    IOB_AttenuateRoomTemp(regulator);
    EXPECT_EQ(R(ATTENUATED_ROOM_TEMP), 201);
    Seconds(1);
    IOB_AttenuateRoomTemp(regulator);
    EXPECT_EQ(R(ATTENUATED_ROOM_TEMP), 202);
    R(ROOM_ATTENUATION) = 0;
    Seconds(1);
    IOB_AttenuateRoomTemp(regulator);
    EXPECT_EQ(R(ATTENUATED_ROOM_TEMP), 215);
}

// The transmitters give 0..50.0 degrees and 0..100 % over their voltage limits.
TEST_F(RegulatorTest, TransmittersScaleOverTheirLimits)
{
    const struct {
        int16_t invert;
        int16_t maximum;
        int16_t minimum;
        int16_t percent;
        int16_t temperature;
        int16_t heldPercent;
    } cases[] = {
        {0, 100, 0, 50, 250, 50},
        {0, 80, 20, 10, 0, 20},
        {0, 20, 80, 10, 50, 10},   // limits the wrong way round: five tenths a percent
        {1, 20, 80, 90, 500, 80},  // inverted: from the maximum up
        {1, 50, 50, 70, 0, 50},    // equal limits give the lower end
        {0, 50, 50, 70, 0, 50},
    };
    for (const auto& c : cases) {
        R(TM5_INVERT) = c.invert;
        R(TM5_MAX_VOLTAGE) = c.maximum;
        R(TM5_MIN_VOLTAGE) = c.minimum;
        R(TM5_VOLTAGE) = c.percent;
        IOB_ReadSensorsShunt(regulator);
        EXPECT_EQ(R(COOLING_T5_10V), c.temperature) << c.invert << " " << c.maximum << " " << c.minimum;
        EXPECT_EQ(R(TM5_VOLTAGE), c.heldPercent);
    }
}

TEST_F(RegulatorTest, SensorCountsOutsideTheConverterReadAsTheTablesEnds)
{
    H(AI_FLOW_T31) = 32767;
    EXPECT_EQ(IOB_SensorTemperature(board, AI_FLOW_T31), 1950);
    H(AI_FLOW_T31) = -32768;
    EXPECT_EQ(IOB_SensorTemperature(board, AI_FLOW_T31), -521);
}

TEST_F(RegulatorTest, TheKnobAlarmRisesWhenTheBoardsKnobOpens)
{
    R(T5_ACTUAL) = 0;
    H(AI_ROOM_T5) = 480;  // a room reading on the board's own sensor
    H(AI_BRINE_T32) = 500;
    IOB_ReadSensorsShunt(regulator);
    ASSERT_TRUE(R(T5_ACTUAL) > 0 && R(T5_ACTUAL) < 500);
    IOB_SelectRoomSensorShunt(regulator);
    EXPECT_EQ(R(ROOM_SOURCE), 2);
    EXPECT_EQ(R(ROOM_KNOB_ALARM), 0);
    H(AI_BRINE_T32) = 800;
    IOB_SelectRoomSensorShunt(regulator);
    EXPECT_EQ(R(ROOM_SOURCE), 3);
    EXPECT_EQ(R(ROOM_KNOB_ALARM), 1);
    H(AI_BRINE_T32) = -32768;  // a count no converter gives reads as 0
    IOB_SelectRoomSensorShunt(regulator);
    EXPECT_EQ(R(ROOM_KNOB_ALARM), 0);
    EXPECT_EQ(R(ROOM_SETPOINT_SHIFT), -28);  // the filter falls from 100 to 80 counts
}

TEST_F(RegulatorTest, AnUnsynchronisedValveIsDrivenClosedForItsRunningTimeFirst)
{
    R(VALVE_RUNNING_TIME) = 300;
    R(T1_SETPOINT) = 400;
    R(FLOW_TEMP) = 300;
    IOB_HeatingValvePid(regulator);
    EXPECT_EQ(H(VALVE_CLOSE), 1);
    Seconds(299);
    IOB_HeatingValvePid(regulator);
    EXPECT_EQ(regulator.Synchronised, 0);
    EXPECT_EQ(regulator.PidOutput, 0);
    Seconds(1);
    IOB_HeatingValvePid(regulator);  // the run ends
    IOB_HeatingValvePid(regulator);  // the controller acts
    EXPECT_EQ(regulator.Synchronised, 1);
    EXPECT_GT(regulator.PidOutput, 0);
    EXPECT_EQ(H(VALVE_OPEN), 1);
    EXPECT_EQ(H(VALVE_CLOSE), 0);
}

TEST_F(RegulatorTest, TheValveStepsOnePercentAfterEachPause)
{
    regulator.Synchronised = 1;
    R(VALVE_RUNNING_TIME) = 30;  // three tenths a pause
    IOB_ValveActuator(regulator, 10);
    EXPECT_EQ(regulator.ValvePosition, 0);
    for (int tenth = 0; tenth < 3; ++tenth) {
        IOB_TenthTick(regulator);
    }
    IOB_ValveActuator(regulator, 10);
    EXPECT_EQ(regulator.ValvePosition, 1);
    EXPECT_EQ(R(PID_ACTUAL), 10);
    EXPECT_EQ(R(PID_SETPOINT), 100);
    EXPECT_EQ(H(VALVE_OPEN), 1);
}

TEST_F(RegulatorTest, TheDemandIsCappedAsTheFlowNearsTheMaximum)
{
    regulator.Synchronised = 1;
    regulator.MinuteTimer[IOB_Regulator::RESYNC_WAIT] = 100;
    regulator.SecondTimer[IOB_Regulator::SAMPLE] = 2;  // no controller step now
    const struct {
        int16_t flow;
        int16_t limitStart;
        int16_t demandPerMille;
    } cases[] = {{420, 20, 500}, {431, 20, 0}, {300, 20, 800}, {440, 0, 800}};
    for (const auto& c : cases) {
        R(FLOW_TEMP) = c.flow;
        R(MAX_FLOW_LIMIT_START) = c.limitStart;
        regulator.PidOutput = 80;
        IOB_HeatingValvePid(regulator);
        EXPECT_EQ(R(PID_SETPOINT), c.demandPerMille) << c.flow << " " << c.limitStart;
    }
}

TEST_F(RegulatorTest, PidStepMovesItsOutputByTheErrorWithinItsRange)
{
    IOB_PidState state;
    EXPECT_FLOAT_EQ(IOB_PidStep(state, 400, 500, 10, 0, 0, 0, 100, 0, 2), 10);
    EXPECT_FLOAT_EQ(IOB_PidStep(state, 400, 500, 10, 0, 0, 0, 100, 10, 2), 10);  // a steady error holds
    EXPECT_FLOAT_EQ(IOB_PidStep(state, 0, 5000, 100, 0, 0, 0, 100, 50, 2), 100);
    EXPECT_FLOAT_EQ(IOB_PidStep(state, 500, 500, 10, 0, 0, 20, 20, 30, 2), 20);  // equal limits: a span of 100
}

TEST_F(RegulatorTest, TheNeutralZonePulsesAndWithoutAStrokeTimeDoesNot)
{
    R(NEUTRALZONE_LIMITATION) = 0;
    R(T1_SETPOINT) = 300;
    R(FLOW_TEMP) = 200;
    R(PID_ACTUAL) = 0;
    regulator.FirstPulse = 0;
    IOB_NeutralZoneControl(regulator);
    EXPECT_EQ(H(VALVE_OPEN), 1);
    EXPECT_EQ(regulator.TenthTimer[IOB_Regulator::NEUTRALZONE_PULSE], 300 * 200 / (15 * 60));
    EXPECT_EQ(R(PID_ACTUAL), 33);
    Seconds(20);
    R(VALVE_OPEN_TIME) = 0;
    IOB_NeutralZoneControl(regulator);
    EXPECT_EQ(H(VALVE_OPEN), 0);
    EXPECT_EQ(R(PID_ACTUAL), 33);
}

TEST_F(RegulatorTest, DewPointsAtTheEndsOfTheHumidityRange)
{
    const struct {
        int16_t temperature;
        int32_t perMille;
        int16_t dewPoint;
    } cases[] = {
        {250, 500, 138}, {270, 500, 156}, {205, 1000, 205}, {205, 1500, 205}, {205, 10, 600}, {205, -40, 600},
        {-32768, 11, -32768},  // far below any sensor the formula has no value
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IOB_DewPoint(regulator, c.temperature, c.perMille), c.dewPoint) << c.temperature << " " << c.perMille;
        EXPECT_EQ(R(COOLING_DEWPOINT_SENSOR), c.dewPoint);
    }
    R(DEW_POINT_SENSOR_ACTIVATED) = 1;
    R(COOLING_T5_10V) = 250;
    R(COOLING_10V_RELATIVE_HUMIDITY) = 1;
    IOB_CoolingSetpoint(regulator);
    EXPECT_EQ(R(COOLING_SETPOINT), 600 + R(COOLING_UNDER_SWING_ZONE));
}

// The heating circuit running: heating mode in the season, flow between its limits.
class ShuntControlTest : public RegulatorTest {
protected:
    void SetUp() override
    {
        RegulatorTest::SetUp();
        R(MIXING_VALVE_MODE) = 1;
        R(HEATING_SEASON) = 1;
        H(AI_FLOW_T31) = 580;
    }
};

TEST_F(ShuntControlTest, ManualOperationDrivesTheValveAndOtherwiseIsCleared)
{
    R(MAN_OP_ACTIVE) = 1;
    R(MAN_OP_VALVE_OPEN) = 1;
    R(MAN_OP_VALVE_CLOSE) = 0;
    IOB_ShuntControl(regulator);
    EXPECT_EQ(H(VALVE_OPEN), 1);
    EXPECT_EQ(H(VALVE_CLOSE), 0);
    R(MAN_OP_ACTIVE) = 0;
    IOB_ShuntControl(regulator);
    EXPECT_EQ(R(MAN_OP_VALVE_OPEN), 0);
    EXPECT_EQ(H(VALVE_OPEN), 0);
}

TEST_F(ShuntControlTest, ExerciseStepsOpenTheirValveFully)
{
    R(EXERCISE_STEP) = 23;
    IOB_ShuntControl(regulator);
    EXPECT_EQ(R(PID_ACTUAL), 1000);
    EXPECT_EQ(H(VALVE_OPEN), 1);
    R(EXERCISE_STEP) = 5;
    IOB_ShuntControl(regulator);
    EXPECT_EQ(R(PID_ACTUAL), 0);
    EXPECT_EQ(H(VALVE_CLOSE), 1);

    R(EXERCISE_STEP) = 22;
    IOB_CoolingControl(regulator, 1);
    EXPECT_EQ(R(PID_SETPOINT), 1000);
    EXPECT_EQ(H(VALVE_OPEN), 1);
}

TEST_F(ShuntControlTest, TheFreezeGuardHoldsTheValveOpenUntilTheFlowRecovers)
{
    R(FLOW_TEMP) = 0;
    R(T31_CORRECTION) = static_cast<int16_t>(50 - IOB_SensorTemperature(board, AI_FLOW_T31));  // 5.0 degrees
    IOB_ShuntControl(regulator);
    EXPECT_EQ(R(FREEZEGUARD_ACTIVE), 1);  // the delay starts run out
    EXPECT_EQ(R(PID_ACTUAL), 1000);
    R(T31_CORRECTION) = static_cast<int16_t>(R(T31_CORRECTION) + 100);  // 15.0: above the start, below the stop
    IOB_ShuntControl(regulator);
    EXPECT_EQ(R(FREEZEGUARD_ACTIVE), 1);
    R(T31_CORRECTION) = static_cast<int16_t>(R(T31_CORRECTION) + 200);  // 35.0
    IOB_ShuntControl(regulator);
    EXPECT_EQ(R(FREEZEGUARD_ACTIVE), 0);
}

}  // namespace
