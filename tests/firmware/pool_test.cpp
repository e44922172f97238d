// The pool valve's motor and the pool's mean temperature: travel timed by the running time,
// percentages and running times the motor cannot follow, the valve outside the heating season,
// and the filter that lets only steady samples in.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "control/controller_state.h"
#include "control/pool.h"
#include "plant_fixture.h"

namespace {

class PoolTest : public PlantTest {
protected:
    void SetUp() override
    {
        PlantTest::SetUp();
        variable.HEATING_SEASON_ACTIVE = 1;
        Init({&POOL_task});
    }

    void TearDown() override
    {
        Exit({&POOL_task});
        PlantTest::TearDown();
    }

    // The motor's relays as (open, close).
    static std::pair<int, int> Relays() { return {variable.HW_POOL_VALVE_OPEN, variable.HW_POOL_VALVE_CLOSE}; }

    // Seconds of the motor towards a fixed percentage; the task is not run, so nothing moves it.
    static void DriveTowards(uint8_t percent, uint32_t seconds)
    {
        variable.HW_POOL_VALVE = percent;
        AdvanceSeconds(seconds);
    }
};

TEST_F(PoolTest, TheMotorOpensForItsShareOfTheRunningTimeAndStopsThere)
{
    variable.POOL_VALVE_RUNNING_TIME = 300;
    DriveTowards(0, 300);
    ASSERT_EQ(+variable.POOL_VALVE_POSITION, 0);
    EXPECT_EQ(Relays(), std::make_pair(0, 1)) << "at the closed end the close relay stays on";

    DriveTowards(50, 149);
    EXPECT_EQ(Relays(), std::make_pair(1, 0));
    DriveTowards(50, 1);
    EXPECT_EQ(+variable.POOL_VALVE_POSITION, 50);
    DriveTowards(50, 1);
    EXPECT_EQ(Relays(), std::make_pair(0, 0));

    DriveTowards(100, 160);
    EXPECT_EQ(+variable.POOL_VALVE_POSITION, 100);
    EXPECT_EQ(Relays(), std::make_pair(1, 0)) << "at the open end the open relay stays on";
}

TEST_F(PoolTest, ManualOperationLeavesTheRelaysToTheHand)
{
    variable.CONTROLLER_STATE = DT_HANDKORNING;
    variable.HW_POOL_VALVE_CLOSE = 1;
    DriveTowards(100, 5);
    EXPECT_EQ(Relays(), std::make_pair(0, 1));
}

// A percentage above 100 (written by hand or a peer) drives as fully open, and a motor whose
// running time was shortened while open, or set to 0, never reports more than 100 %.
TEST_F(PoolTest, PositionStaysWithinTheValvesTravel)
{
    variable.POOL_VALVE_RUNNING_TIME = 300;
    DriveTowards(250, 3);
    EXPECT_EQ(+variable.POOL_VALVE_POSITION, 100);
    EXPECT_EQ(Relays(), std::make_pair(1, 0));

    variable.POOL_VALVE_RUNNING_TIME = 60;
    DriveTowards(100, 1);
    EXPECT_EQ(+variable.POOL_VALVE_POSITION, 100);

    variable.POOL_VALVE_RUNNING_TIME = 0;
    DriveTowards(100, 1);
    EXPECT_EQ(+variable.POOL_VALVE_POSITION, 100);
    DriveTowards(0, 2);
    EXPECT_EQ(+variable.POOL_VALVE_POSITION, 0);
    EXPECT_EQ(Relays(), std::make_pair(0, 1));
}

TEST_F(PoolTest, TheValveIsHeldByTheSeasonOrTheRequestAndFollowsTheChannelOtherwise)
{
    variable.HEATING_SEASON_ACTIVE = 0;
    Run({&POOL_task});
    EXPECT_EQ(+variable.HW_POOL_VALVE, 0) << "outside the heating season all heat goes to the pool";
    EXPECT_TRUE(PID_IsHeld(POOL_PID_CHANNEL));

    variable.FREEZEGUARD = 1;
    Run({&POOL_task});
    EXPECT_EQ(+variable.HW_POOL_VALVE, 100) << "the freeze guard heats the house; no pool request";

    variable.CONTROLLER_STATE = DT_EXERCISE;
    variable.EXERCISE_STATE = 24;
    Run({&POOL_task});
    EXPECT_EQ(+variable.HW_POOL_VALVE, 100);
    variable.EXERCISE_STATE = 23;
    Run({&POOL_task});
    EXPECT_EQ(+variable.HW_POOL_VALVE, 0);

    variable.CONTROLLER_STATE = DT_HANDKORNING;
    variable.HW_POOL_VALVE = 180;
    Run({&POOL_task});
    EXPECT_EQ(+variable.HW_POOL_VALVE, 100) << "manual operation keeps its percentage, within the valve's travel";
    EXPECT_EQ(PID_GetOutput(POOL_PID_CHANNEL), 100);
}

TEST_F(PoolTest, OnlyThreeSteadySamplesEnterTheMean)
{
    auto samples = [](std::initializer_list<int16_t> temperatures) {
        for (int16_t temperature : temperatures) {
            variable.SENSORS_E81_T82_TEMP = temperature;
            POOL_FilterTemperature();
        }
    };
    samples({275, 275, 275, 275, 275, 275, 275, 275});
    EXPECT_EQ(POOL_state.mean.current, 200) << "a new mean only at the ninth sample";
    samples({275});
    EXPECT_EQ(POOL_state.mean.current, 206);
    EXPECT_EQ(POOL_state.mean.previous, 200);

    // Each window of three holds a jump of 1.0 K: none of them enters.
    samples({275, 285, 285, 285, 275, 275, 275, 285, 285});
    EXPECT_EQ(POOL_state.mean.current, 206);
    EXPECT_EQ(POOL_state.mean.previous, 206);
    EXPECT_FALSE(MEAN_TEMPERATURE_IsRising(POOL_state.mean));

    Exit({&POOL_task});
    Init({&POOL_task});
    samples({300});
    EXPECT_EQ(POOL_state.mean.current, 200) << "an init restarts the mean at 20.0 °C";
}

}  // namespace
