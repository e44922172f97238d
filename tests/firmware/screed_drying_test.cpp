// The screed-drying program: step plans with their setpoints (step widths of 0 included), the
// alarm for a step whose flow never reached its setpoint, and a program run on controller time
// across a month end and a power cycle, resumed at its step and hour, to its end.
#include <gtest/gtest.h>

#include <vector>

#include "control/screed_drying.h"
#include "core/configuration.h"
#include "core/sysvar/variable.h"
#include "plant_fixture.h"
#include "power_fixture.h"

namespace {

class ScreedDryingTest : public PlantTest {
protected:
    void SetUp() override
    {
        PlantTest::SetUp();
        Init({&SCREED_DRYING_task});
    }

    // The setpoints of every step of the program the settings give.
    static std::vector<int16_t> Plan(int16_t maximum, uint8_t heating_step, uint8_t cooling_step)
    {
        variable.SCREED_DRYING_MAX_TEMP = maximum;
        variable.SCREED_DRYING_TEMP_STEP_HEATING = heating_step;
        variable.SCREED_DRYING_TEMP_STEP_COOLING = cooling_step;
        SCREED_DRYING_CalcStepCounts();
        std::vector<int16_t> setpoints;
        for (uint16_t step = 1; step <= variable.SCREED_DRYING_PROGRAM_STEP_COUNT; ++step) {
            SCREED_DRYING_CalcSetpoint(step);
            setpoints.push_back(+variable.SCREED_DRYING_SETPOINT_TEMP);
        }
        return setpoints;
    }

    // The flow against the heating setpoint, then the step timer run out and one more second.
    static void EndStepWithFlow(int16_t flow)
    {
        variable.SENSORS_E11_T1_TEMP = flow;
        AdvanceSeconds(5, {&SCREED_DRYING_task});
        TIMER_SetDone(TIMER_SCREED_DRYING);
        AdvanceSeconds(1, {&SCREED_DRYING_task});
    }
};

TEST_F(ScreedDryingTest, PlansClimbToTheMaximumAndBackToTwentyFiveDegrees)
{
    struct Case {
        int16_t maximum;
        uint8_t heating_step;
        uint8_t cooling_step;
        std::vector<int16_t> setpoints;
    };
    const Case cases[] = {
        {450, 50, 50, {250, 300, 350, 400, 450, 400, 350, 300, 250}},
        {250, 50, 50, {250}},
        {470, 50, 50, {250, 300, 350, 400, 450, 470, 420, 370, 320, 270, 250}},
        // A width of 0 from a damaged store counts as the smallest the setting allows, 1.0 K.
        {300, 0, 0, {250, 260, 270, 280, 290, 300, 290, 280, 270, 260, 250}},
        {300, 0, 25, {250, 260, 270, 280, 290, 300, 275, 250}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Plan(c.maximum, c.heating_step, c.cooling_step), c.setpoints)
            << "maximum " << c.maximum << ", steps " << +c.heating_step << " and " << +c.cooling_step;
    }
}

TEST_F(ScreedDryingTest, AStepWhoseFlowNeverReachedItsSetpointRaisesTheAlarmAtItsEnd)
{
    variable.HEATING_SETPOINT = 300;
    variable.SCREED_DRYING_ACTIVATED = 1;
    AdvanceSeconds(1, {&SCREED_DRYING_task});
    ASSERT_EQ(+variable.SCREED_DRYING_CURRENT_PROGRAM_STEP, 1);

    EndStepWithFlow(290);
    EXPECT_EQ(+variable.SCREED_DRYING_CURRENT_PROGRAM_STEP, 2);
    EXPECT_TRUE(ALERT_IsActive(aID_SCREED_DRYING_SETPOINT_ERROR)) << "step 1 never reached 30.0 °C";

    AdvanceSeconds(5, {&SCREED_DRYING_task});
    EXPECT_FALSE(ALERT_IsActive(aID_SCREED_DRYING_SETPOINT_ERROR)) << "the alarm informs at the step change";

    EndStepWithFlow(300);
    EXPECT_EQ(+variable.SCREED_DRYING_CURRENT_PROGRAM_STEP, 3);
    EXPECT_FALSE(ALERT_IsActive(aID_SCREED_DRYING_SETPOINT_ERROR));
}

// The controller powered with a fresh image folder; the program runs on controller time at the
// highest time factor.
class ScreedDryingPowerTest : public PowerFixture {
protected:
    static void ExpectStep(int step, int hour, int setpoint)
    {
        EXPECT_EQ(+variable.SCREED_DRYING_ACTIVATED, 1);
        EXPECT_EQ(+variable.SCREED_DRYING_CURRENT_PROGRAM_STEP, step);
        EXPECT_EQ(+variable.SCREED_DRYING_CURRENT_HOUR, hour);
        EXPECT_EQ(+variable.SCREED_DRYING_SETPOINT_TEMP, setpoint);
    }
};

TEST_F(ScreedDryingPowerTest, AProgramRunsAcrossAMonthEndAndResumesItsStepAndHourAfterAPowerCycle)
{
    PowerUpConfigured({2009, 5, 31, 7, 8, 0, 0}, CONFIGURATION_LW_EXTERNAL);
    variable.SCREED_DRYING_ACTIVATED = 1;
    VARIABLE_HandleChange(ID_SCREED_DRYING_ACTIVATED);

    ASSERT_TRUE(RunUntil({9, 6, 1, 1}, {7, 59, 0}));
    ExpectStep(1, 23, 250);
    ASSERT_TRUE(RunUntil({9, 6, 1, 1}, {13, 30, 0}));
    ExpectStep(2, 5, 300);

    // Three days off: the step goes on from its stored hour, not from the clock.
    PowerCycle({2009, 6, 4, 4, 10, 0, 0});
    ASSERT_TRUE(RunUntil({9, 6, 4, 4}, {10, 1, 0}));
    ExpectStep(2, 5, 300);
    ASSERT_TRUE(RunUntil({9, 6, 5, 5}, {4, 58, 0}));
    ExpectStep(2, 23, 300);
    ASSERT_TRUE(RunUntil({9, 6, 5, 5}, {5, 5, 0}));
    ExpectStep(3, 0, 350);

    // Steps 3..9 take ten days (four of them at the maximum), each change a few seconds late
    // as the task's turn comes; then the program ends.
    ASSERT_TRUE(RunUntil({9, 6, 15, 1}, {4, 55, 0}));
    ExpectStep(9, 23, 250);
    ASSERT_TRUE(RunUntil({9, 6, 15, 1}, {5, 10, 0}));
    EXPECT_EQ(+variable.SCREED_DRYING_ACTIVATED, 0);
    EXPECT_EQ(+variable.SCREED_DRYING_CURRENT_PROGRAM_STEP, 0);
    EXPECT_EQ(+variable.SCREED_DRYING_SETPOINT_TEMP, 0);

    PowerCycle({2009, 6, 15, 1, 6, 0, 0});
    EXPECT_EQ(+variable.SCREED_DRYING_ACTIVATED, 0) << "the end is stored";
}

}  // namespace
