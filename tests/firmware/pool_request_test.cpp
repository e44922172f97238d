// The pool requests of the units: a second unit held back by the start delay, and every way a
// request is withdrawn, each leaving the pause before heating behind it.
#include <gtest/gtest.h>

#include "control/pool.h"
#include "core/configuration.h"
#include "plant_fixture.h"

namespace {

// SetUp grants everything a request needs: the board, the pool and its sensor, both units, and a
// pool at 20.0 degrees, cold enough to ask for heat. Each test then changes only the condition it
// is about.
class PoolRequestTest : public PlantTest {
protected:
    void SetUp() override
    {
        PlantTest::SetUp();
        variable.IOB2741_POOL_CONNECTED = 1;
        variable.POOL_ACTIVE = 1;
        variable.SENSORS_E81_T82_STATUS = 1;
        variable.POOL_USE_COMPRESSOR_1 = 1;
        variable.POOL_USE_COMPRESSOR_2 = 1;
        variable.COMPRESSORS_CONNECTED_COUNT = 2;
        variable.HEATING_SEASON_ACTIVE = 1;
        variable.SENSORS_E81_T82_TEMP = 200;
        Init({&POOL_task});
    }

    void TearDown() override
    {
        Exit({&POOL_task});
        PlantTest::TearDown();
    }

    static bool Requests(uint8_t unit) { return *POOL_VPX[unit].Request != 0; }
};

TEST_F(PoolRequestTest, TheSecondUnitWaitsTheStartDelayAfterTheFirstStarted)
{
    Run({&POOL_task});
    EXPECT_TRUE(Requests(0));
    EXPECT_FALSE(Requests(1)) << "the first start began the delay";

    // The delay is set in minutes and the timers count seconds. A timer is done on the second
    // after its interval, as an interval of 5 is on the sixth, so the request is still absent
    // after exactly this time and is checked two seconds later.
    const uint32_t delay = variable.POOL_START_DELAY_TIME * 60u;
    AdvanceSeconds(delay, {&POOL_task});
    EXPECT_FALSE(Requests(1));
    AdvanceSeconds(2, {&POOL_task});
    EXPECT_TRUE(Requests(1));
}

// No controller time passes between the runs, so a delay begun by the first request would still be
// standing when the pool turns cold again.
TEST_F(PoolRequestTest, WithOneUnitConnectedTheDelayNeverHoldsARequestBack)
{
    variable.COMPRESSORS_CONNECTED_COUNT = 1;
    Run({&POOL_task});
    ASSERT_TRUE(Requests(0));
    variable.SENSORS_E81_T82_TEMP = 300;
    Run({&POOL_task});
    ASSERT_FALSE(Requests(0));
    variable.SENSORS_E81_T82_TEMP = 200;
    Run({&POOL_task});
    EXPECT_TRUE(Requests(0)) << "the delay started by the first request does not apply";
}

TEST_F(PoolRequestTest, EveryWayOutOfThePoolWithdrawsTheRequestAndStartsThePauseBeforeHeating)
{
    // One way out of the pool: leave breaks a single condition and back restores it, so that the
    // next case starts from a standing request.
    struct Case {
        const char* what;
        void (*leave)();
        void (*back)();
    };
    const Case cases[] = {
        {"board gone", [] { variable.IOB2741_POOL_CONNECTED = 0; }, [] { variable.IOB2741_POOL_CONNECTED = 1; }},
        {"blocked by the external input",
            [] {
                variable.POOL_BLOCKED_BY_EXT = 1;
                variable.HW_POOL_EXT_1 = 0;
            },
            [] { variable.HW_POOL_EXT_1 = 1; }},
        {"pool switched off", [] { variable.POOL_ACTIVE = 0; }, [] { variable.POOL_ACTIVE = 1; }},
        {"pool sensor broken", [] { variable.SENSORS_E81_T82_STATUS = 0; }, [] { variable.SENSORS_E81_T82_STATUS = 1; }},
        {"compressor alarm", [] { variable.COMPRESSOR_E21_ALARM = 1; }, [] { variable.COMPRESSOR_E21_ALARM = 0; }},
        {"unit not used for the pool", [] { variable.POOL_USE_COMPRESSOR_1 = 0; },
            [] { variable.POOL_USE_COMPRESSOR_1 = 1; }},
    };
    // With two units the start delay could hold back the request that each case needs at its
    // start.
    variable.COMPRESSORS_CONNECTED_COUNT = 1;
    for (const Case& c : cases) {
        Run({&POOL_task});
        ASSERT_TRUE(Requests(0)) << c.what;
        // Stopping the pause here makes sure that a running timer below was started by this
        // withdrawal and not by the case before.
        TIMER_Stop(TIMER_DHW_TO_HEATING);
        c.leave();
        Run({&POOL_task});
        EXPECT_FALSE(Requests(0)) << c.what;
        EXPECT_TRUE(TIMER_IsRunning(TIMER_DHW_TO_HEATING)) << c.what;
        c.back();
    }
}

// The same standing request is run under two configurations: with electric heat the valve is put
// at 100, and with external heat it follows the PID channel.
TEST_F(PoolRequestTest, ElectricAdditionalHeatKeepsTheValveOpenWhileThePoolHasNoAdditionalHeat)
{
    variable.CONFIGURATION = CONFIGURATION_LW_ELECTRIC;
    variable.ADDITIONAL_ALLOW = 1;
    variable.ADDITIONAL_POOL_MODE = 0;
    Run({&POOL_task});
    ASSERT_TRUE(Requests(0));
    EXPECT_EQ(+variable.HW_POOL_VALVE, 100);

    variable.CONFIGURATION = CONFIGURATION_LW_EXTERNAL;
    // The preset comes before the run because the run takes the valve position from the channel.
    // No second passes, so no PID step moves the 40 in between.
    PID_Preset(POOL_PID_CHANNEL, 40);
    Run({&POOL_task});
    EXPECT_EQ(+variable.HW_POOL_VALVE, 40) << "without electric heat the channel positions the valve";
    EXPECT_FALSE(PID_IsHeld(POOL_PID_CHANNEL));
}

}  // namespace
