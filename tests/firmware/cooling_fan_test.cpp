// The cabinet cooling fan: with the compressor and its run-on in controller time, with a run-on
// of 0, in manual operation (with and without a rig run) and in the exercise run's last step.
#include <gtest/gtest.h>

#include "control/controller_state.h"
#include "control/cooling_fan.h"
#include "control/exercise.h"
#include "plant_fixture.h"

namespace {

class CoolingFanTest : public PlantTest {
protected:
    void SetUp() override
    {
        PlantTest::SetUp();
        Configure(0);
        Init({&COOLING_FAN_task});
    }

    static int Fan() { return variable.HW_COOLING_FAN; }
};

TEST_F(CoolingFanTest, RunsWithTheCompressorAndItsRunOn)
{
    variable.COOLING_FAN_STOP_DELAY_TIME = 2;
    Run({&COOLING_FAN_task});
    EXPECT_EQ(Fan(), 0);
    variable.COMPRESSOR_E21_E1 = 40;
    AdvanceSeconds(300, {&COOLING_FAN_task});
    EXPECT_EQ(Fan(), 1);
    variable.COMPRESSOR_E21_E1 = 0;
    // The run-on counts from the last pass that saw the compressor and ends on the timer's last tick.
    AdvanceSeconds(120, {&COOLING_FAN_task});
    EXPECT_EQ(Fan(), 1);
    AdvanceSeconds(1, {&COOLING_FAN_task});
    EXPECT_EQ(Fan(), 0);
}

TEST_F(CoolingFanTest, WithoutRunOnItStopsWithTheCompressor)
{
    variable.COOLING_FAN_STOP_DELAY_TIME = 0;
    variable.COMPRESSOR_E21_E1 = 40;
    Run({&COOLING_FAN_task});
    EXPECT_EQ(Fan(), 1);
    variable.COMPRESSOR_E21_E1 = 0;
    AdvanceSeconds(1, {&COOLING_FAN_task});
    EXPECT_EQ(Fan(), 0);
}

TEST_F(CoolingFanTest, ManualOperationSwitchesItOnWithTheCompressorButNeverOff)
{
    variable.CONTROLLER_STATE = DT_HANDKORNING;
    variable.COMPRESSOR_E21_E1 = 40;
    variable.RIGGKORNING = 1;
    Run({&COOLING_FAN_task});
    EXPECT_EQ(Fan(), 0);  // not in a rig run
    variable.RIGGKORNING = 0;
    Run({&COOLING_FAN_task});
    EXPECT_EQ(Fan(), 1);
    variable.COMPRESSOR_E21_E1 = 0;
    AdvanceSeconds(600, {&COOLING_FAN_task});
    EXPECT_EQ(Fan(), 1);
}

TEST_F(CoolingFanTest, TheExerciseRunRunsItInItsLastStepOnly)
{
    variable.CONTROLLER_STATE = DT_EXERCISE;
    variable.COMPRESSOR_E21_E1 = 40;
    for (int step = 1; step <= EXERCISE_STEP_COUNT; ++step) {
        variable.EXERCISE_STATE = static_cast<uint8_t>(step);
        Run({&COOLING_FAN_task});
        EXPECT_EQ(Fan(), step == EXERCISE_STEP_COUNT) << "step " << step;
    }
    variable.EXERCISE_STATE = EXERCISE_PAUSE;
    Run({&COOLING_FAN_task});
    EXPECT_EQ(Fan(), 0);
}

TEST_F(CoolingFanTest, ResetSwitchesItOffAndEndsTheRunOn)
{
    variable.COMPRESSOR_E21_E1 = 40;
    Run({&COOLING_FAN_task});
    Exit({&COOLING_FAN_task});
    EXPECT_EQ(Fan(), 0);
    EXPECT_FALSE(TIMER_IsRunning(TIMER_COOLING_FAN_STOP_DELAY));
}

}  // namespace
