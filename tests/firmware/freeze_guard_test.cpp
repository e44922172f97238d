// The freeze guard's edges: the start temperature inclusive, the delay counting only while T1
// stays low, a delay of 0, and the guard held between the two limits until T1 reaches the stop
// temperature or its sensor fails, and not ended by the unit's own warm water that a compressor
// it has just started pushes past T1.
#include <gtest/gtest.h>

#include "control/freeze_guard.h"
#include "plant_fixture.h"

namespace {

class FreezeGuardTest : public PlantTest {
protected:
    void SetUp() override
    {
        PlantTest::SetUp();
        Init({&FREEZEGUARD_task});
        variable.SENSORS_E11_T1_STATUS = 1;
        SetFlowTemp(300);
    }

    static void SetFlowTemp(int16_t tenths) { variable.SENSORS_E11_T1_TEMP = tenths; }

    // The guard engaged: T1 at the start temperature for the whole default delay of 10 minutes.
    void Engage()
    {
        SetFlowTemp(variable.FREEZEGUARD_START_TEMP);
        AdvanceSeconds(10 * 60 + 2, {&FREEZEGUARD_task});
        ASSERT_EQ(+variable.FREEZEGUARD, 1);
    }
};

TEST_F(FreezeGuardTest, TheDelayCountsOnlyWhileT1IsAtOrBelowTheStart)
{
    SetFlowTemp(80);
    Run({&FREEZEGUARD_task});
    EXPECT_TRUE(TIMER_IsRunning(TIMER_FREEZEGUARD_DELAY)) << "8.0 degrees is at the start temperature";
    AdvanceSeconds(9 * 60, {&FREEZEGUARD_task});
    SetFlowTemp(81);
    Run({&FREEZEGUARD_task});
    EXPECT_TRUE(TIMER_IsIdle(TIMER_FREEZEGUARD_DELAY)) << "8.1 degrees stops the delay";
    SetFlowTemp(80);
    AdvanceSeconds(10 * 60, {&FREEZEGUARD_task});
    EXPECT_EQ(+variable.FREEZEGUARD, 0) << "the delay starts over";
    AdvanceSeconds(2, {&FREEZEGUARD_task});
    EXPECT_EQ(+variable.FREEZEGUARD, 1);
}

TEST_F(FreezeGuardTest, WithoutDelayTheGuardEngagesOneTickAfterT1Falls)
{
    variable.FREEZEGUARD_DELAY_TIME = 0;
    SetFlowTemp(80);
    Run({&FREEZEGUARD_task});
    EXPECT_EQ(+variable.FREEZEGUARD, 0);
    AdvanceSeconds(1, {&FREEZEGUARD_task});
    EXPECT_EQ(+variable.FREEZEGUARD, 1);
}

TEST_F(FreezeGuardTest, OnceEngagedItHoldsUntilTheStopTemperature)
{
    Engage();
    SetFlowTemp(249);
    AdvanceSeconds(60, {&FREEZEGUARD_task});
    EXPECT_EQ(+variable.FREEZEGUARD, 1) << "between the limits";
    SetFlowTemp(250);
    Run({&FREEZEGUARD_task});
    EXPECT_EQ(+variable.FREEZEGUARD, 0);
    EXPECT_TRUE(TIMER_IsIdle(TIMER_FREEZEGUARD_DELAY));
}

// Without the hold the compressor ran 20 seconds, or the boiler 2 seconds, several times an hour
// while the floor froze: a compressor running or the additional heat allowed heats five minutes
// before T1 may end the guard.
TEST_F(FreezeGuardTest, TheHeatItStartedRunsFiveMinutesBeforeT1MayEndIt)
{
    uint8_t* const heats[] = {&variable.COMPRESSOR_E21_E1, &variable.ADDITIONAL_ALLOW};
    variable.COMPRESSORS_CONNECTED_COUNT = 1;
    for (uint8_t* heat : heats) {
        Engage();
        *heat = 1;
        SetFlowTemp(300);
        AdvanceSeconds(4 * 60 + 50, {&FREEZEGUARD_task});
        EXPECT_EQ(+variable.FREEZEGUARD, 1) << "the heat source's own water passing T1";
        SetFlowTemp(120);
        AdvanceSeconds(60, {&FREEZEGUARD_task});
        SetFlowTemp(250);
        Run({&FREEZEGUARD_task});
        EXPECT_EQ(+variable.FREEZEGUARD, 0) << "the circuit's own water at the stop temperature";
        *heat = 0;
    }
}

TEST_F(FreezeGuardTest, AFailedSensorEndsTheGuardAndStartsNothing)
{
    Engage();
    variable.SENSORS_E11_T1_STATUS = 0;
    Run({&FREEZEGUARD_task});
    EXPECT_EQ(+variable.FREEZEGUARD, 0);

    Exit({&FREEZEGUARD_task});
    Init({&FREEZEGUARD_task});
    SetFlowTemp(0);
    AdvanceSeconds(11 * 60, {&FREEZEGUARD_task});
    EXPECT_EQ(+variable.FREEZEGUARD, 0);
    EXPECT_TRUE(TIMER_IsIdle(TIMER_FREEZEGUARD_DELAY));
}

TEST_F(FreezeGuardTest, TheWarningFollowsTheGuard)
{
    EXPECT_FALSE(FREEZEGUARD_AlertDetector());
    Engage();
    EXPECT_TRUE(FREEZEGUARD_AlertDetector());
    Exit({&FREEZEGUARD_task});
    EXPECT_EQ(ALERT_info[aID_HEAT_PUMP_ANTI_FREEZE].TextTag, 0) << "unregistered";
    EXPECT_EQ(+variable.FREEZEGUARD, 1) << "the exit leaves the guard as it stands";
}

}  // namespace
