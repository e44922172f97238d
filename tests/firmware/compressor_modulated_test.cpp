// The modulated compressor beyond its check suite: the ramp around the forbidden steps from
// below and above and through the clock's tick, the frequency limits at both ends, the start-up
// phase and its floor, an alarm's immediate stop, the unit's own alarm inputs, the blocks, the
// hot-water frequency, the outlet latch with its release and acknowledgement, and the
// heat-carrier spread.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "control/additional_heat_modulated.h"
#include "control/compressor_modulated.h"
#include "control/controller_state.h"
#include "control/controller_state_modulated.h"
#include "control/manual_operation.h"
#include "core/alert/alertlog.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"
#include "plant_fixture.h"

namespace {

class CompressorModulatedTest : public PlantTest {
protected:
    void SetUp() override
    {
        PlantTest::SetUp();
        Configure(0);
        Init({&COMPRESSOR_MODULATED_task});
    }

    // E21's board present, its restart over, its sensors valid, asked to heat.
    static void ReadyToHeat()
    {
        variable.IOB37702_CONNECTED_BITMASK = 1;
        variable.IOB37702_1_LW_CONNECTED = 1;
        TIMER_SetDone(TIMER_COMPRESSOR_E21_START);
        variable.SENSORS_E11_T1_STATUS = 1;
        variable.SENSORS_E21_T6_STATUS = 1;
        variable.HEATING_E21_REQUEST = 1;
        variable.COMPRESSOR_E21_STATE = COMPRESSOR_STATE_HEATING;
    }

    static uint8_t Step() { return variable.COMPRESSOR_E21_E1; }
};

// ---- The ramp.

struct RampCase {
    const char* name;
    uint8_t from;
    uint8_t wanted;
    std::vector<uint8_t> steps;  // after each tick
};

std::ostream& operator<<(std::ostream& out, const RampCase& ramp) { return out << ramp.name; }

class RampTest : public CompressorModulatedTest, public testing::WithParamInterface<RampCase> {};

TEST_P(RampTest, MovesTwoAStepAndNeverRestsOnAForbiddenStep)
{
    const RampCase& ramp = GetParam();
    variable.COMPRESSOR_E21_E1 = ramp.from;
    COMPRESSOR_MODULATED_requested_frequency = ramp.wanted;
    for (uint8_t expected : ramp.steps) {
        COMPRESSOR_MODULATED_RampTick();
        EXPECT_EQ(Step(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, RampTest,
    testing::Values(RampCase{"up over 50", 47, 60, {49, 51, 53}}, RampCase{"up to 50 stops below", 48, 50, {49, 49}},
        RampCase{"down onto 50 moves back up", 52, 40, {51, 49, 47}},
        RampCase{"down onto 100 moves back up", 102, 90, {101, 99}},
        RampCase{"up onto 100 moves back down", 98, 110, {99, 101}}, RampCase{"one to go", 60, 61, {61, 61}},
        RampCase{"a wanted 0 stops at once", 60, 0, {0}}));

TEST_F(CompressorModulatedTest, RampRunsOnTheClockTickUntilTheExit)
{
    COMPRESSOR_MODULATED_requested_frequency = 30;
    AdvanceSeconds(3);
    EXPECT_EQ(Step(), 6);
    Exit({&COMPRESSOR_MODULATED_task});
    EXPECT_EQ(Step(), 0);
    AdvanceSeconds(3);
    EXPECT_EQ(Step(), 0);
}

// ---- Limits and start-up.

struct LimitCase {
    const char* name;
    uint8_t heating_request;
    int16_t flow;  // T1; the curve's maximum is 80.0
    int16_t setpoint;
    int16_t previous_minimum;
    int16_t minimum;
    int16_t maximum;
};

std::ostream& operator<<(std::ostream& out, const LimitCase& limits) { return out << limits.name; }

class LimitTest : public CompressorModulatedTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(LimitTest, FollowTheCurveHeadroomAndTheSetpointTable)
{
    const LimitCase& limits = GetParam();
    variable.HEATING_E21_REQUEST = limits.heating_request;
    variable.SENSORS_E11_T1_TEMP = limits.flow;
    variable.HEATING_SETPOINT = limits.setpoint;
    COMPRESSOR_MODULATED_min_frequency = limits.previous_minimum;
    COMPRESSOR_MODULATED_CalcFrequencyLimits();
    EXPECT_EQ(COMPRESSOR_MODULATED_min_frequency, limits.minimum);
    EXPECT_EQ(COMPRESSOR_MODULATED_max_frequency, limits.maximum);
}

INSTANTIATE_TEST_SUITE_P(Limits, LimitTest,
    testing::Values(LimitCase{"no heating: full maximum, lowest setpoint", 0, 795, 300, 20, 20, 90},
        LimitCase{"setpoint at the table's top", 0, 400, 500, 20, 40, 90},
        LimitCase{"setpoint halfway", 0, 400, 400, 20, 30, 90},
        LimitCase{"headroom over 2.0 K", 1, 779, 400, 30, 30, 90},
        LimitCase{"headroom 1.5 K narrows from the previous minimum", 1, 785, 400, 30, 30, 60},
        LimitCase{"headroom 2.0 K", 1, 780, 400, 30, 30, 90},
        LimitCase{"headroom at most 1.0 K: one step above the minimum", 1, 795, 400, 30, 30, 31},
        LimitCase{"flow above the curve", 1, 850, 500, 40, 40, 41}));

TEST_F(CompressorModulatedTest, ManualOperationTakesTheMinimumSetting)
{
    variable.MAN_OP = 1;
    variable.HEATING_SETPOINT = 500;
    COMPRESSOR_MODULATED_CalcFrequencyLimits();
    EXPECT_EQ(COMPRESSOR_MODULATED_min_frequency, variable.COMPRESSOR_MIN_FREQUENCY);
}

// Manual operation switches the running unit off when it starts and when it ends, and the ramp,
// which moves once a second toward the step wanted before, brings back neither: in manual
// operation the unit runs only on a step the installer sets, and after it the unit waits its
// restart time.
TEST_F(CompressorModulatedTest, ManualOperationStopsTheUnitWhenItStartsAndWhenItEnds)
{
    ReadyToHeat();
    Init({&MAN_OP_task});
    variable.ACCESS_LEVEL = 1;  // the installer's
    variable.COMPRESSOR_E21_E1 = 60;
    COMPRESSOR_MODULATED_requested_frequency = 60;
    variable.MAN_OP_TIME = 30;
    Run({&MAN_OP_task});
    variable.CONTROLLER_STATE = DT_HANDKORNING;  // as the state machine follows MAN_OP
    AdvanceSeconds(5, {&COMPRESSOR_MODULATED_task});
    EXPECT_EQ(Step(), 0) << "in manual operation, nothing set by hand";

    variable.COMPRESSOR_E21_E1 = 30;
    Run({&COMPRESSOR_MODULATED_task});  // within the second, as the scheduler runs it
    AdvanceSeconds(5, {&COMPRESSOR_MODULATED_task});
    EXPECT_EQ(Step(), 30) << "in manual operation, set by hand";

    variable.MAN_OP_TIME = 0;
    Run({&MAN_OP_task});
    variable.CONTROLLER_STATE = DT_RAD;
    AdvanceSeconds(5, {&COMPRESSOR_MODULATED_task});
    EXPECT_EQ(Step(), 0) << "after manual operation";
    EXPECT_TRUE(TIMER_IsRunning(TIMER_COMPRESSOR_E21_START));
    Exit({&MAN_OP_task});
}

TEST_F(CompressorModulatedTest, StartUpHoldsTheStartUpFrequencyThenItsFloorUntilTheHotGasIsUp)
{
    ReadyToHeat();
    variable.HEATING_SETPOINT = 300;
    variable.SENSORS_E11_T1_TEMP = 250;
    PID_Preset(0, 30);
    variable.COMPRESSOR_E21_E1 = 2;  // the ramp took the step off 0
    Run({&COMPRESSOR_MODULATED_task});
    EXPECT_TRUE(TIMER_IsRunning(TIMER_COMPRESSOR_STARTUP));
    EXPECT_EQ(COMPRESSOR_MODULATED_min_frequency, 48);
    EXPECT_EQ(COMPRESSOR_MODULATED_max_frequency, 49);

    TIMER_SetDone(TIMER_COMPRESSOR_STARTUP);
    variable.SENSORS_E21_T6_TEMP = 500;
    variable.SENSORS_E21_T8_TEMP = 400;  // 10.0 K: not yet above
    Run({&COMPRESSOR_MODULATED_task});
    EXPECT_EQ(+COMPRESSOR_MODULATED_startup_done, 1);
    EXPECT_FALSE(TIMER_IsRunning(TIMER_COMPRESSOR_STARTUP));
    EXPECT_EQ(COMPRESSOR_MODULATED_min_frequency, 48);
    EXPECT_EQ(COMPRESSOR_MODULATED_max_frequency, 90);

    variable.SENSORS_E21_T6_TEMP = 501;
    Run({&COMPRESSOR_MODULATED_task});
    EXPECT_EQ(+COMPRESSOR_MODULATED_startup_done, 0);
    EXPECT_EQ(COMPRESSOR_MODULATED_min_frequency, 20);
}

TEST_F(CompressorModulatedTest, AnAlarmStopsTheStepInTheSameTurnAndTheRampKeepsItStopped)
{
    ReadyToHeat();
    variable.COMPRESSOR_E21_E1 = 60;
    COMPRESSOR_MODULATED_requested_frequency = 60;
    variable.SENSORS_E21_T6_STATUS = 0;
    Run({&COMPRESSOR_MODULATED_task});
    EXPECT_EQ(+variable.COMPRESSOR_E21_ALARM, 1);
    EXPECT_EQ(Step(), 0);
    COMPRESSOR_MODULATED_RampTick();
    EXPECT_EQ(Step(), 0);
}

// The inverter board started again after a blip: the compressor stopped with it, the ramp keeps it
// stopped and the unit waits its restart time. Another board's start leaves it running.
TEST_F(CompressorModulatedTest, AStartOfTheInverterBoardStopsTheUnitForItsRestartTime)
{
    ReadyToHeat();
    variable.COMPRESSOR_E21_E1 = 60;
    COMPRESSOR_MODULATED_requested_frequency = 60;
    EXPECT_FALSE(COMPRESSOR_MODULATED_BoardStarted(&variable.KDM5238_CONNECTED));
    EXPECT_EQ(Step(), 60);
    EXPECT_TRUE(COMPRESSOR_MODULATED_BoardStarted(&variable.IOBK27_CONNECTED));
    EXPECT_EQ(Step(), 0);
    EXPECT_TRUE(TIMER_IsRunning(TIMER_COMPRESSOR_E21_START));
    COMPRESSOR_MODULATED_RampTick();
    EXPECT_EQ(Step(), 0);
}

// Nothing measures the unit's water while neither T8 nor T9 is usable: the unit is in alarm. One
// of them usable keeps it free to run.
TEST_F(CompressorModulatedTest, NeitherT8NorT9UsableIsAnAlarm)
{
    const struct {
        uint8_t t8, t9, alarm;
    } cases[] = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}};
    ReadyToHeat();
    for (const auto& c : cases) {
        variable.SENSORS_E21_T8_STATUS = c.t8;
        variable.SENSORS_E21_T9_STATUS = c.t9;
        Run({&COMPRESSOR_MODULATED_task});
        EXPECT_EQ(+variable.COMPRESSOR_E21_ALARM, c.alarm) << "T8 " << int{c.t8} << ", T9 " << int{c.t9};
    }
}

// The unit's own alarm inputs stop it with the alert the fixed-speed units raise for them: the
// pressure switches and both motor cut-outs. The heater stays free to stand in.
struct AlarmInputCase {
    const char* name;
    uint8_t* input;  // 1 closed, 0 tripped
    AlertID alert;
};

std::ostream& operator<<(std::ostream& out, const AlarmInputCase& input) { return out << input.name; }

class OwnAlarmInputTest : public CompressorModulatedTest, public testing::WithParamInterface<AlarmInputCase> {};

TEST_P(OwnAlarmInputTest, StopsTheRunningUnitWithItsAlert)
{
    constexpr int kLongestCategoryDelay = 60;  // seconds
    const AlarmInputCase& tripped = GetParam();
    ReadyToHeat();
    variable.COMPRESSOR_E21_E1 = 60;
    COMPRESSOR_MODULATED_requested_frequency = 60;
    *tripped.input = 0;
    for (int second = 0; second <= kLongestCategoryDelay && !ALERT_IsActive(tripped.alert); ++second) {
        AdvanceSeconds(1);
        for (int alert = 0; alert < ALERT_MAX_COUNT; ++alert) {
            ALERT_Run();
        }
    }
    Init({&ADDITIONAL_HEAT_MODULATED_task});
    Run({&COMPRESSOR_MODULATED_task, &ADDITIONAL_HEAT_MODULATED_task});
    EXPECT_TRUE(ALERT_IsActive(tripped.alert));
    EXPECT_EQ(+variable.COMPRESSOR_E21_ALARM, 1);
    EXPECT_EQ(Step(), 0);
    EXPECT_EQ(+variable.ADDITIONAL_ALARM, 0) << "the heater may not stand in";
    Exit({&ADDITIONAL_HEAT_MODULATED_task});
    *tripped.input = 1;
}

INSTANTIATE_TEST_SUITE_P(PressureSwitchesAndMotorCutOuts, OwnAlarmInputTest,
    testing::Values(AlarmInputCase{"high-pressure switch", &variable.COMPRESSOR_E21_RHP, aID_HIGH_PRESSURE_E21},
        AlarmInputCase{"low-pressure switch", &variable.COMPRESSOR_E21_RLP, aID_LOW_PRESSURE_E21},
        AlarmInputCase{"compressor motor cut-out", &variable.COMPRESSOR_E21_F11, aID_MOTOR_CUT_OUT_1_E21},
        AlarmInputCase{"collector pump motor cut-out", &variable.COMPRESSOR_E21_F12, aID_MOTOR_CUT_OUT_2_E21}));

TEST_F(CompressorModulatedTest, FreezeGuardRunsItsOwnFrequency)
{
    ReadyToHeat();
    variable.FREEZEGUARD = 1;
    variable.FREEZEGARD_COMPRESSOR_FREQUENCY = 55;
    Run({&COMPRESSOR_MODULATED_task});
    EXPECT_EQ(+COMPRESSOR_MODULATED_requested_frequency, 55);
}

// ---- Blocks: the modulated unit stops on every block of a liquid/water unit, as the fixed-speed
// units do (in heating through the state machine, which gives a blocked unit no mode), and starts
// again after its restart time once the block clears.

struct BlockCase {
    const char* name;
    uint8_t* flag;
    bool blocks;
};

std::ostream& operator<<(std::ostream& out, const BlockCase& block) { return out << block.name; }

class ModulatedBlockTest : public CompressorModulatedTest, public testing::WithParamInterface<BlockCase> {
protected:
    void SetUp() override
    {
        CompressorModulatedTest::SetUp();
        Init({&CONTROLLERSTATE_MODULATED_task});
        variable.HEATING_SEASON_ACTIVE = 1;
    }

    // One turn of the compressor and the state machine, and one ramp tick; the step they leave.
    static uint8_t Turn()
    {
        Run({&COMPRESSOR_MODULATED_task, &CONTROLLERSTATE_MODULATED_task});
        COMPRESSOR_MODULATED_RampTick();
        return Step();
    }
};

TEST_P(ModulatedBlockTest, StopsTheRunningUnitUntilItClearsAndTheRestartTimeIsOver)
{
    const BlockCase& block = GetParam();
    ReadyToHeat();
    PID_Preset(0, 30);
    variable.COMPRESSOR_E21_E1 = 60;
    *block.flag = 1;
    Turn();
    EXPECT_EQ(Turn() == 0, block.blocks);
    EXPECT_EQ(+variable.COMPRESSOR_E21_BLOCKED, block.blocks ? 1 : 0);
    if (!block.blocks) {
        return;
    }
    EXPECT_EQ(Turn(), 0);
    EXPECT_TRUE(TIMER_IsRunning(TIMER_COMPRESSOR_E21_START));
    *block.flag = 0;
    EXPECT_EQ(Turn(), 0);
    EXPECT_EQ(+variable.COMPRESSOR_E21_BLOCKED, 0);
    TIMER_SetDone(TIMER_COMPRESSOR_E21_START);
    Turn();
    EXPECT_EQ(Turn(), 2);
}

// The working-area flags of other kinds of unit (the air/water stop, the fixed-temperature plants'
// hot-gas hot-water stop) leave a liquid/water unit running.
INSTANTIATE_TEST_SUITE_P(Blocks, ModulatedBlockTest,
    testing::Values(BlockCase{"utility block 1", &variable.EVU_1_ACTIVE, true},
        BlockCase{"utility block 2", &variable.EVU_2_ACTIVE, true},
        BlockCase{"external compressor block", &variable.COMPRESSOR_EXTERN_BLOCKED, true},
        BlockCase{"alarm mode", &variable.ALARM_MODE_REQUEST, true},
        BlockCase{"bivalence point", &variable.BIVALENCE_POINT_STOP_ACTIVE, true},
        BlockCase{"outdoor stop", &variable.ENVELOPE_E21_STOP_OUTDOOR, true},
        BlockCase{"air/water stop", &variable.ENVELOPE_E21_STOP, false},
        BlockCase{"hot-gas hot-water stop", &variable.ENVELOPE_E21_STOP_HG_VV, false}));

// Freeze guard and manual operation run the unit without the state machine's mode; a block stops
// it there too.
TEST_F(CompressorModulatedTest, NeitherFreezeGuardNorManualOperationRunsABlockedUnit)
{
    ReadyToHeat();
    variable.EVU_1_ACTIVE = 1;
    variable.FREEZEGUARD = 1;
    Run({&COMPRESSOR_MODULATED_task});
    EXPECT_EQ(+COMPRESSOR_MODULATED_requested_frequency, 0);

    variable.FREEZEGUARD = 0;
    variable.MAN_OP = 1;
    variable.CONTROLLER_STATE = DT_HANDKORNING;
    variable.COMPRESSOR_E21_E1 = 40;
    Run({&COMPRESSOR_MODULATED_task});
    COMPRESSOR_MODULATED_RampTick();
    EXPECT_EQ(Step(), 0);
}

// A fitted phase monitor that tripped under a utility block raised no alert there; when the block
// ends the unit does not start on it (here for the freeze guard's step). Without the monitor
// fitted it does.
TEST_F(CompressorModulatedTest, AUnitDoesNotStartOnAFittedPhaseMonitorReadingAPhaseError)
{
    ReadyToHeat();
    variable.FREEZEGUARD = 1;
    variable.COMPRESSOR_E21_B1 = 0;
    for (const uint8_t fitted : {1, 0}) {
        variable.COMPRESSOR_E21_B1_ACKNOWLEDGED = fitted;
        variable.EVU_1_ACTIVE = 1;
        Run({&COMPRESSOR_MODULATED_task});
        variable.EVU_1_ACTIVE = 0;
        Run({&COMPRESSOR_MODULATED_task});
        EXPECT_EQ(COMPRESSOR_MODULATED_requested_frequency != 0, fitted == 0) << "monitor fitted " << int{fitted};
    }
}

TEST_F(CompressorModulatedTest, TheBlocksHoldOnlyWhileTheModuleRuns)
{
    variable.EVU_1_ACTIVE = 1;
    Run({&COMPRESSOR_MODULATED_task});
    ASSERT_EQ(+variable.COMPRESSOR_E21_BLOCKED, 1);
    Exit({&COMPRESSOR_MODULATED_task});
    EXPECT_EQ(+variable.COMPRESSOR_E21_BLOCKED, 0);
    EXPECT_EQ(+variable.COMPRESSOR_E22_BLOCKED, 0);
}

// ---- Hot water and interpolation.

TEST_F(CompressorModulatedTest, InterpolationClampsAtBothEndsAndTruncatesTowardZero)
{
    EXPECT_EQ(COMPRESSOR_LinearInterpolate(1, 2, 40, 10, 60), 40);
    EXPECT_EQ(COMPRESSOR_LinearInterpolate(12, 2, 40, 10, 60), 60);
    EXPECT_EQ(COMPRESSOR_LinearInterpolate(5, 2, 40, 10, 60), 47);  // 40 + 20 x 3 / 8 = 47.5
    EXPECT_EQ(COMPRESSOR_LinearInterpolate(-10, -15, 60, 0, 40), 54);  // 60 - 20 x 5 / 15 = 53.3
}

TEST_F(CompressorModulatedTest, HotWaterFrequencyFromTheFlowHeadroomAndTheOutdoorTemperature)
{
    COMPRESSOR_MODULATED_min_frequency = 20;
    COMPRESSOR_MODULATED_max_frequency = 90;
    EXPECT_EQ(COMPRESSOR_MODULATED_DhwFrequency(), 0);  // no request
    variable.DHW_E21_REQUEST = 1;
    variable.DHW_E21_T8_STOP_TEMP = 550;
    variable.SENSORS_E21_T8_TEMP = 490;  // 6 K below the stop: halfway
    EXPECT_EQ(COMPRESSOR_MODULATED_DhwFrequency(), 50);
    variable.HEATING_E21_REQUEST = 1;
    variable.SENSORS_E10_T2_TEMP = -150;  // the coldest end asks 60
    EXPECT_EQ(COMPRESSOR_MODULATED_DhwFrequency(), 60);
    COMPRESSOR_MODULATED_max_frequency = 55;
    EXPECT_EQ(COMPRESSOR_MODULATED_DhwFrequency(), 55);
}

// ---- Detectors.

TEST_F(CompressorModulatedTest, OutletLatchReleasesAtTheReleaseTemperatureAndAcknowledgesTwoKelvinLower)
{
    const int16_t maximum = variable.COMPRESSOR_E21_T8_MAX_TEMP;
    variable.SENSORS_E21_T8_STATUS = 1;
    variable.SENSORS_E21_T9_STATUS = 1;
    variable.SENSORS_E21_T9_TEMP = 540;
    variable.SENSORS_E21_T8_TEMP = static_cast<int16_t>(maximum + 1);
    EXPECT_FALSE(COMPRESSOR_MODULATED_ALERT_OutletOverTemperature());  // the compressor stands still
    variable.COMPRESSOR_E21_E1 = 40;
    variable.SENSORS_E21_T8_TEMP = maximum;
    EXPECT_FALSE(COMPRESSOR_MODULATED_ALERT_OutletOverTemperature());  // at the maximum
    variable.SENSORS_E21_T8_TEMP = static_cast<int16_t>(maximum + 1);
    EXPECT_TRUE(COMPRESSOR_MODULATED_ALERT_OutletOverTemperature());
    EXPECT_EQ(COMPRESSOR_MODULATED_outlet_release_temp, 520);

    // A stopped compressor does not release it; only the cooled return does.
    ALERT_SetDetection(1);
    ALERT_info[aID_HIGH_T8_ERROR].Timer = 0;
    ALERT_Set(aID_HIGH_T8_ERROR);
    ASSERT_FALSE(ALERT_IsAcknowledged(aID_HIGH_T8_ERROR));
    variable.COMPRESSOR_E21_E1 = 0;
    variable.SENSORS_E21_T9_TEMP = 521;
    EXPECT_TRUE(COMPRESSOR_MODULATED_ALERT_OutletOverTemperature());
    variable.SENSORS_E21_T9_TEMP = 520;
    EXPECT_FALSE(COMPRESSOR_MODULATED_ALERT_OutletOverTemperature());
    EXPECT_FALSE(ALERT_IsAcknowledged(aID_HIGH_T8_ERROR));
    variable.SENSORS_E21_T9_TEMP = 500;
    EXPECT_FALSE(COMPRESSOR_MODULATED_ALERT_OutletOverTemperature());
    EXPECT_TRUE(ALERT_IsAcknowledged(aID_HIGH_T8_ERROR));
    EXPECT_EQ(COMPRESSOR_MODULATED_outlet_release_temp, 0);
}

TEST_F(CompressorModulatedTest, AFailedSensorOpensTheOutletLatchAtOnce)
{
    variable.COMPRESSOR_E21_E1 = 40;
    variable.SENSORS_E21_T9_TEMP = 540;
    variable.SENSORS_E21_T8_TEMP = static_cast<int16_t>(variable.COMPRESSOR_E21_T8_MAX_TEMP + 1);
    ASSERT_TRUE(COMPRESSOR_MODULATED_ALERT_OutletOverTemperature());
    variable.SENSORS_E21_T9_STATUS = 0;
    EXPECT_FALSE(COMPRESSOR_MODULATED_ALERT_OutletOverTemperature());
}

TEST_F(CompressorModulatedTest, SpreadLimitFollowsTheReachedFrequency)
{
    variable.COMPRESSOR_E21_E1 = 90;
    variable.COMPRESSOR_REAL_FREQUENCY = 90;
    variable.SENSORS_E21_T9_TEMP = 300;
    variable.SENSORS_E21_T8_TEMP = 480;  // 18.0 K: at the limit
    EXPECT_FALSE(COMPRESSOR_MODULATED_ALERT_T8T9Delta());
    EXPECT_EQ(+variable.COMPRESSOR_T8_T9_MAX_DELTA_TEMP, 18);
    variable.SENSORS_E21_T8_TEMP = 481;
    EXPECT_TRUE(COMPRESSOR_MODULATED_ALERT_T8T9Delta());
    variable.COMPRESSOR_REAL_FREQUENCY = 20;
    EXPECT_TRUE(COMPRESSOR_MODULATED_ALERT_T8T9Delta());
    EXPECT_EQ(+variable.COMPRESSOR_T8_T9_MAX_DELTA_TEMP, 10);
    variable.COMPRESSOR_E21_E1 = 0;
    EXPECT_FALSE(COMPRESSOR_MODULATED_ALERT_T8T9Delta());
}

TEST_F(CompressorModulatedTest, InverterFaultsAreTheBitsOfItsStatusWord)
{
    variable.COMPRESSOR_NAK = 0x0101;
    EXPECT_TRUE(COMPRESSOR_MODULATED_ALERT_InverterHeatsink());
    EXPECT_TRUE(COMPRESSOR_MODULATED_ALERT_UndervoltageRunning());
    EXPECT_FALSE(COMPRESSOR_MODULATED_ALERT_DataNotReceived());
    variable.COMPRESSOR_REAL_FREQUENCY = 46;
    variable.COMPRESSOR_E21_E1 = 40;
    EXPECT_TRUE(COMPRESSOR_MODULATED_ALERT_FrequencyDeviation());
    variable.COMPRESSOR_REAL_FREQUENCY = 45;
    EXPECT_FALSE(COMPRESSOR_MODULATED_ALERT_FrequencyDeviation());
}

}  // namespace
