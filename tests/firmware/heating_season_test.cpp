// The heating season: the first decision after init, the start and stop delays of the automatic
// mode and what stops them, the fixed modes, screed drying, and the real-estate variant's own
// deciders.
#include <gtest/gtest.h>

#include "control/heating_season.h"
#include "core/configuration.h"
#include "plant_fixture.h"

namespace {

// Drives the heating season task through simulated seconds and checks when it switches the season
// on or off. The fixture starts on a mild day of 20.0 degrees with both delays at one hour and
// initialises the task. Tests then usually pass the first decision, change the outdoor
// temperature, mode or sensor state in the shared variables, and run the task once or for a
// stretch of time. The order matters: the init takes the second of the first decision from the
// clock, so the clock has to be set before it.
class HeatingSeasonTest : public PlantTest {
protected:
    static constexpr uint32_t kHour = 3600;

    void SetUp() override
    {
        PlantTest::SetUp();
        variable.HEATING_SEASON_START_DELAY_TIME = 1;
        variable.HEATING_SEASON_STOP_DELAY_TIME = 1;
        Outdoor(200);
        // The init places the first decision five seconds ahead, here in second 15.
        variable.DATE_SEC = 10;
        Init({&HEATING_SEASON_task});
    }

    // Outdoor temperature, measured and attenuated alike.
    static void Outdoor(int16_t tenths)
    {
        // The task reads the measured value for the first decision and the attenuated one may
        // differ from it, so tests that don't care about the difference move both together.
        variable.SENSORS_E10_T2_TEMP = tenths;
        variable.SENSORS_E10_T2_ATTENUATED_TEMP = tenths;
    }

    // The first decision taken in its second, then the automatic mode running.
    static void PastFirstDecision()
    {
        variable.DATE_SEC = HEATING_SEASON_first_decision_second;
        Run({&HEATING_SEASON_task});
    }

    static bool Active() { return variable.HEATING_SEASON_ACTIVE != 0; }
};

TEST_F(HeatingSeasonTest, FirstDecisionWaitsForItsSecondAndReadsTheMeasuredTemperature)
{
    // Five seconds after 57 is 62, which wraps to second 2 of the next minute.
    variable.DATE_SEC = 57;
    Init({&HEATING_SEASON_task});
    EXPECT_EQ(HEATING_SEASON_first_decision_second, 2);
    variable.SENSORS_E10_T2_TEMP = 100;  // the attenuated value still says summer
    // The seconds 58 and 59 are greater than 2, so a test for "at or past the second" would decide
    // too early; the task has to wait for the second itself.
    for (uint8_t second : {58, 59, 0, 1}) {
        variable.DATE_SEC = second;
        Run({&HEATING_SEASON_task});
        EXPECT_FALSE(Active()) << "second " << +second;
    }
    variable.DATE_SEC = 2;
    Run({&HEATING_SEASON_task});
    EXPECT_TRUE(Active());
    EXPECT_EQ(HEATING_SEASON_first_decision_second, HEATING_SEASON_DECIDED);
}

// The weather decides the first second only in the automatic mode: "never" on a cold day stays off
// (it would start the heating for a second at every power-up), "always" on a warm one stays on.
TEST_F(HeatingSeasonTest, FirstDecisionOfAFixedModeIsTheMode)
{
    struct Case {
        uint8_t mode;
        int16_t outdoor;
        uint8_t sensor_status;
        bool active;
    };
    // The third case is the exception to the fixed modes: with a broken sensor even "never" gives
    // a season, so that a fault cannot leave the house cold.
    for (const Case c : {Case{HEATING_SEASON_NEVER, -100, 1, false}, Case{HEATING_SEASON_ALWAYS, 250, 1, true},
                         Case{HEATING_SEASON_NEVER, -100, 0, true}, Case{HEATING_SEASON_AUTOMATIC, -100, 1, true},
                         Case{HEATING_SEASON_AUTOMATIC, 250, 1, false}}) {
        variable.HEATING_SEASON_MODE = c.mode;
        variable.SENSORS_E10_T2_STATUS = c.sensor_status;
        Outdoor(c.outdoor);
        // The case before left the first decision taken; a new init opens it again.
        Init({&HEATING_SEASON_task});
        PastFirstDecision();
        EXPECT_EQ(Active(), c.active) << "mode " << +c.mode << ", outdoor " << c.outdoor << ", sensor "
                                      << +c.sensor_status;
        EXPECT_EQ(HEATING_SEASON_first_decision_second, HEATING_SEASON_DECIDED);
    }
}

TEST_F(HeatingSeasonTest, StartDelayMustSeeTheWholeDelayBelowTheLimit)
{
    PastFirstDecision();
    ASSERT_FALSE(Active());
    Outdoor(150);  // below the delayed limit 18, above the immediate 13
    // Stops 10 seconds short of the full delay. One second at 18.5 degrees, above the limit of 18,
    // then has to discard all of it.
    AdvanceSeconds(kHour - 10, {&HEATING_SEASON_task});
    Outdoor(185);
    AdvanceSeconds(1, {&HEATING_SEASON_task});
    Outdoor(150);
    // Had the delay only paused, it would have run out 10 seconds into this hour.
    AdvanceSeconds(kHour, {&HEATING_SEASON_task});
    EXPECT_FALSE(Active()) << "the warm second started the delay afresh";
    AdvanceSeconds(2, {&HEATING_SEASON_task});
    EXPECT_TRUE(Active());
}

TEST_F(HeatingSeasonTest, StopDelayEndsTheSeasonAfterAWarmSpell)
{
    Outdoor(100);
    PastFirstDecision();
    ASSERT_TRUE(Active());
    // At 19.0 degrees the stop delay starts, and the season lasts through the full hour before it
    // ends.
    Outdoor(190);
    AdvanceSeconds(kHour, {&HEATING_SEASON_task});
    EXPECT_TRUE(Active());
    AdvanceSeconds(2, {&HEATING_SEASON_task});
    EXPECT_FALSE(Active());
}

TEST_F(HeatingSeasonTest, ImmediateLimitStartsAtOnceAndTheLimitItselfRunsNoDelay)
{
    PastFirstDecision();
    // Exactly 18.0 degrees is neither below nor above the limit, so neither delay may run.
    Outdoor(180);
    Run({&HEATING_SEASON_task});
    EXPECT_FALSE(TIMER_IsRunning(TIMER_HEATING_SEASON_START_DELAY));
    EXPECT_FALSE(TIMER_IsRunning(TIMER_HEATING_SEASON_STOP_DELAY));
    // The immediate limit is inclusive: 13.0 degrees starts the season in a single pass, without
    // the delay.
    Outdoor(130);
    Run({&HEATING_SEASON_task});
    EXPECT_TRUE(Active());
    // The same 18.0 degrees again, now with the season on, where only the stop delay could start.
    Outdoor(180);
    Run({&HEATING_SEASON_task});
    EXPECT_FALSE(TIMER_IsRunning(TIMER_HEATING_SEASON_STOP_DELAY));
}

TEST_F(HeatingSeasonTest, FixedModesAndABrokenSensorOverruleTheTemperature)
{
    PastFirstDecision();
    struct Case {
        uint8_t mode;
        uint8_t sensor_status;
        bool active;
    };
    // Mode 0 is always, 1 automatic and 2 never. At the fixture's 20.0 degrees the automatic mode
    // would give no season, so the last case is true only because of the broken sensor.
    for (const Case c : {Case{0, 1, true}, Case{2, 1, false}, Case{2, 0, true}, Case{1, 0, true}}) {
        variable.HEATING_SEASON_MODE = c.mode;
        variable.SENSORS_E10_T2_STATUS = c.sensor_status;
        Run({&HEATING_SEASON_task});
        EXPECT_EQ(Active(), c.active) << "mode " << +c.mode << ", sensor " << +c.sensor_status;
    }
}

TEST_F(HeatingSeasonTest, ActiveCoolingKeepsTheStartDelayStopped)
{
    PastFirstDecision();
    // At 15.0 degrees the start delay would run, so what stops it below is the cooling alone.
    Outdoor(150);
    variable.IOB2741_MAIN_COOLING_CONNECTED = 1;
    variable.MV_TIMER_HEATING_COOLING_DELAY_PRI_COOLING = 5;
    variable.MV_COOLING_ACTIVE = 1;
    Run({&HEATING_SEASON_task});
    EXPECT_FALSE(TIMER_IsRunning(TIMER_HEATING_SEASON_START_DELAY));
    variable.MV_COOLING_ACTIVE = 0;
    Run({&HEATING_SEASON_task});
    EXPECT_TRUE(TIMER_IsRunning(TIMER_HEATING_SEASON_START_DELAY));
    // Cooling is no longer active here, yet the start delay stops again: while cooling is
    // connected it needs the change-over time to be above 0 as well.
    variable.MV_TIMER_HEATING_COOLING_DELAY_PRI_COOLING = 0;
    Run({&HEATING_SEASON_task});
    EXPECT_FALSE(TIMER_IsRunning(TIMER_HEATING_SEASON_START_DELAY)) << "the change-over delay is over";
    Run({&HEATING_SEASON_task_Realestate});
    EXPECT_TRUE(TIMER_IsRunning(TIMER_HEATING_SEASON_START_DELAY)) << "the real-estate variant does not ask it";
}

// Outside a season the controller stands idle, and screed drying would never heat its floor.
TEST_F(HeatingSeasonTest, ScreedDryingMakesASeasonAtOnceWhateverTheWeatherAndMode)
{
    // At 25.0 degrees neither the automatic mode nor "never" would give a season, so in both
    // rounds it comes from screed drying.
    Outdoor(250);
    variable.SCREED_DRYING_ACTIVATED = 1;
    for (const uint8_t mode : {1, 2}) {
        variable.HEATING_SEASON_MODE = mode;
        Run({&HEATING_SEASON_task});
        EXPECT_TRUE(Active()) << "mode " << +mode << ", before the first decision";
        PastFirstDecision();
        EXPECT_TRUE(Active()) << "mode " << +mode << ", in the first decision's second";
    }
    variable.SCREED_DRYING_ACTIVATED = 0;
    Run({&HEATING_SEASON_task});
    EXPECT_FALSE(Active()) << "the program over, the weather decides again";
}

TEST_F(HeatingSeasonTest, RealestateFollowsScreedDryingAndTheMixingCircuits)
{
    Configure(CONFIGURATION_LW_REALESTATE_ELECTRIC);
    variable.SCREED_DRYING_ACTIVATED = 1;
    Run({&HEATING_SEASON_task_Realestate});
    EXPECT_TRUE(Active());
    EXPECT_NE(HEATING_SEASON_first_decision_second, HEATING_SEASON_DECIDED) << "screed drying decides first";
    variable.SCREED_DRYING_ACTIVATED = 0;
    // With the setpoint taken from the mixing circuits, their season flag decides: the outdoor
    // temperature stays at 20.0 degrees through both passes and only the flag changes the result.
    variable.HEATING_EXTERNAL_SETPOINT_FROM_CIRCUIT = 1;
    Run({&HEATING_SEASON_task_Realestate});
    EXPECT_FALSE(Active());
    variable.HEATING_SEASON_E17_ACTIVE = 1;
    Run({&HEATING_SEASON_task_Realestate});
    EXPECT_TRUE(Active());
}

}  // namespace
