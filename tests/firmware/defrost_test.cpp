// Defrosting: the delta-temperature curve on the worked numbers and its single-precision slope,
// the block time passed after power-up and counted over compressor stops, manual starts, one unit's request holding back
// another's, and a cold condenser ending the phases.
#include <gtest/gtest.h>

#include "control/defrost.h"
#include "gen/alert_catalogue.h"
#include "plant_fixture.h"

namespace {

// The tests run DEFROST_Task alone and write the sensors and the compressor output into the
// variables themselves, so nothing else changes an input between passes.
class DefrostTest : public PlantTest {
protected:
    void SetUp() override
    {
        PlantTest::SetUp();
        Init({&DEFROST_Task});
        // Temperatures are in tenths of a degree; an outdoor 0 puts the delta temperature on the
        // curve's 0 point.
        variable.SENSORS_E10_T2_TEMP = 0;
    }

    // A pass moves no timer on; tests that need time to go by use AdvanceSeconds.
    static void Pass() { Run({&DEFROST_Task}); }

    // The four points are whole kelvins, while the calculated delta temperature is in tenths: a
    // point of 8 gives 80.
    static void SetCurve(uint8_t plus10, uint8_t zero, uint8_t minus10, uint8_t minus20)
    {
        variable.DEFROST_E21_PLUS10_DELTA_TEMP = plus10;
        variable.DEFROST_E21_0_DELTA_TEMP = zero;
        variable.DEFROST_E21_MINUS10_DELTA_TEMP = minus10;
        variable.DEFROST_E21_MINUS20_DELTA_TEMP = minus20;
    }

    // The outdoor air at 0 degrees, the coil 10 K below the air entering it: iced.
    static void IceTheCoil()
    {
        variable.SENSORS_E21_T12_TEMP = 0;
        variable.SENSORS_E21_T11_TEMP = -100;
        variable.SENSORS_E21_T12_STATUS = 1;
        variable.SENSORS_E21_T11_STATUS = 1;
    }

    // The compressor started once the first start's block time has passed, so that this start
    // counts the block time whole.
    static void StartWithTheWholeBlockTime()
    {
        // This first start only gets the power-up state out of the way: its block time is found
        // passed within two seconds.
        variable.COMPRESSOR_E21_E1 = 1;
        AdvanceSeconds(2, {&DEFROST_Task});
        ASSERT_TRUE(TIMER_IsDone(TIMER_DEFROST_E21_BLOCK));
        variable.COMPRESSOR_E21_E1 = 0;
        // The task has to see the compressor off in a pass of its own; switched off and on between
        // two passes, the stop would go unnoticed and no new block time would begin.
        Pass();
        variable.COMPRESSOR_E21_E1 = 1;
        Pass();
        ASSERT_EQ(TIMER_GetTimeElapsed(TIMER_DEFROST_E21_BLOCK), 0u);
    }

    // E21's cycle started by hand, its battery phase running.
    static void StartByHand()
    {
        variable.DEFROST_E21_MANUAL_START = 1;
        Pass();
        // The unary plus makes an int of the variable, so that a failed check prints a number
        // whatever its stored width.
        ASSERT_EQ(+variable.DEFROST_E21_BATTERY, 1);
    }
};

TEST_F(DefrostTest, DeltaTemperatureCurve)
{
    struct Case {
        uint8_t plus10, zero, minus10, minus20;
        int16_t outdoor;
        uint8_t outdoor_status;
        int16_t expected;
        const char* what;
    };
    // Between two points the curve is a straight line. At -12.5 degrees with 6 K at -10 and 5 K at
    // -20 it gives 60 - 25 x 0.1 = 57.5 tenths, cut to 57. The two single-precision cases would
    // come out as 17 and 60 in exact arithmetic, so a change to the order or type of the
    // calculation shows up here.
    const Case cases[] = {
        {12, 8, 6, 5, -125, 1, 57, "57.5 cut, not rounded"},
        {12, 8, 6, 5, -175, 1, 52, "52.5 cut"},
        {12, 8, 6, 5, -150, 1, 55, "between -10 and -20"},
        {12, 8, 6, 5, 75, 1, 110, "between 0 and +10"},
        {12, 8, 6, 5, 99, 1, 119, "just below the +10 point"},
        {12, 8, 6, 5, 100, 1, 120, "the +10 point"},
        {12, 8, 6, 5, 400, 1, 120, "flat above it"},
        {12, 8, 6, 5, -200, 1, 50, "the -20 point"},
        {12, 8, 6, 5, -201, 1, 50, "flat below it"},
        {12, 8, 6, 5, -175, 0, 80, "outdoor sensor broken: the 0 point"},
        {14, 10, 6, 2, -125, 1, 50, "own settings"},
        {14, 10, 6, 2, -25, 1, 90, "own settings"},
        {12, 8, 8, 1, -190, 1, 16, "a slope of 0.7 K/K in single precision: 16.9999999, not 17"},
        {4, 8, 6, 5, 50, 1, 59, "a falling slope: 59.9999997"},
    };
    for (const Case& c : cases) {
        SetCurve(c.plus10, c.zero, c.minus10, c.minus20);
        variable.SENSORS_E10_T2_TEMP = c.outdoor;
        variable.SENSORS_E10_T2_STATUS = c.outdoor_status;
        DEFROST_CalcDeltaTemp();
        EXPECT_EQ(+variable.DEFROST_E21_DELTA_TEMP, c.expected) << c.what;
    }
}

// No block time is remembered after power-up: the first compressor start finds the block time
// passed, and an iced coil asks for a defrost once the delta time is over (block 60 minutes, no
// minimum break, delta time 60 s).
TEST_F(DefrostTest, TheFirstStartAfterPowerUpFindsTheBlockTimePassed)
{
    variable.DEFROST_E21_BLOCK_DELAY_TIME = 60;
    variable.DEFROST_E21_QUIT_DELAY_TIME = 0;
    IceTheCoil();
    variable.COMPRESSOR_E21_E1 = 1;
    uint32_t seconds = 0;
    // The limit of two hours lies beyond the 60-minute block time, so a block time wrongly counted
    // whole still ends the loop and fails on the number of seconds.
    for (; variable.DEFROST_E21_CYCLE == 0 && seconds < 2 * 3600; ++seconds) {
        AdvanceSeconds(1, {&DEFROST_Task});
    }
    // The 60 s of the delta time plus a few seconds for the steps around it; a counted block time
    // would give more than 3600.
    EXPECT_EQ(seconds, 63u);
}

TEST_F(DefrostTest, TheBlockTimeCountsCompressorRunningTimeOverAShortStop)
{
    StartWithTheWholeBlockTime();
    // Six minutes of running, then two of standing still: the elapsed time must go on from 360 s,
    // to 361 after the next second, not from 480.
    AdvanceSeconds(6 * 60, {&DEFROST_Task});
    variable.COMPRESSOR_E21_E1 = 0;
    AdvanceSeconds(2 * 60, {&DEFROST_Task});
    variable.COMPRESSOR_E21_E1 = 1;
    AdvanceSeconds(1, {&DEFROST_Task});
    EXPECT_EQ(TIMER_GetTimeElapsed(TIMER_DEFROST_E21_BLOCK), 6u * 60 + 1) << "on from where the stop found it";
    // This brings the running time to exactly 600 s, which is not yet over; the timer is done only
    // with the second after it.
    AdvanceSeconds(4 * 60 - 1, {&DEFROST_Task});
    EXPECT_FALSE(TIMER_IsDone(TIMER_DEFROST_E21_BLOCK));
    AdvanceSeconds(1, {&DEFROST_Task});
    EXPECT_TRUE(TIMER_IsDone(TIMER_DEFROST_E21_BLOCK));
    EXPECT_EQ(DEFROST_block_elapsed[0], 1);
}

TEST_F(DefrostTest, ABlockTimeLoweredDuringAStopIsCountedWhole)
{
    StartWithTheWholeBlockTime();
    AdvanceSeconds(60, {&DEFROST_Task});
    variable.COMPRESSOR_E21_E1 = 0;
    // The stop is seen, with 60 s already counted, before the setting changes. Because the block
    // time is then a different one, the next start counts from 0 and does not go on from 60.
    Pass();
    variable.DEFROST_E21_BLOCK_DELAY_TIME = 5;
    variable.COMPRESSOR_E21_E1 = 1;
    Pass();
    EXPECT_EQ(TIMER_GetTimeElapsed(TIMER_DEFROST_E21_BLOCK), 0u);
    EXPECT_TRUE(TIMER_IsRunning(TIMER_DEFROST_E21_BLOCK));
}

TEST_F(DefrostTest, AManualStartIsTakenAtOnceOutsideACycleOnly)
{
    StartByHand();
    EXPECT_EQ(+variable.DEFROST_E21_CYCLE, 1);
    EXPECT_EQ(+variable.DEFROST_E21_MANUAL_START, 0);
    // A manual start goes straight into the cycle and leaves no request behind, so it holds back
    // no other unit.
    EXPECT_EQ(+variable.DEFROST_E21_REQUEST, 0);

    // A second press during the cycle is neither taken nor dropped: the flag stays set, and the
    // counter below shows no second start.
    variable.DEFROST_E21_MANUAL_START = 1;
    Pass();
    EXPECT_EQ(+variable.DEFROST_E21_MANUAL_START, 1) << "kept while the cycle runs";
    EXPECT_EQ(+variable.DEFROST_E21_FAN_COUNTER, 1);
}

TEST_F(DefrostTest, ARequestStandingAtTheStartOfThePassHoldsBackTheOthers)
{
    // E22's request stands before the pass and is withdrawn during it. E21 is still held back for
    // that whole pass, keeps its manual start, and begins in the next one.
    variable.DEFROST_E22_REQUEST = 1;
    variable.DEFROST_E21_MANUAL_START = 1;
    Pass();
    EXPECT_EQ(+variable.DEFROST_E21_CYCLE, 0);
    EXPECT_EQ(+variable.DEFROST_E21_MANUAL_START, 1);
    EXPECT_EQ(+variable.DEFROST_E22_REQUEST, 0) << "E22 itself had no cause to ask";
    EXPECT_EQ(+variable.DEFROST_E22_CYCLE, 0);
    Pass();
    EXPECT_EQ(+variable.DEFROST_E21_CYCLE, 1);
}

TEST_F(DefrostTest, AColdCondenserEndsTheBatteryAndTheFanPhaseAtOnce)
{
    ALERT_RegisterCatalogued(ALERT_Catalogued(aID_LOW_CONDENSER_E21), nullptr);
    // In minutes: the second half of the test waits 3 x 60 s for this phase.
    variable.DEFROST_E21_FAN_TIME = 3;
    StartByHand();
    ALERT_info[aID_LOW_CONDENSER_E21].Timer = 0;
    ALERT_Set(aID_LOW_CONDENSER_E21);
    // One pass takes the cycle through both phases to its end, without a fan phase in between.
    Pass();
    EXPECT_EQ(+variable.DEFROST_E21_BATTERY, 0);
    EXPECT_EQ(+variable.DEFROST_E21_FAN, 0);
    EXPECT_EQ(+variable.DEFROST_E21_CYCLE, 0);
    // A fan timer left running here would cut the next cycle's fan phase short; the second half of
    // the test proves that it does not.
    EXPECT_TRUE(TIMER_IsIdle(TIMER_DEFROST_E21_FAN)) << "not left counting for the next fan phase";
    EXPECT_TRUE(TIMER_IsRunning(TIMER_DEFROST_E21_MIN_BREAK));

    ALERT_Unregister(aID_LOW_CONDENSER_E21);
    // The minimum break has only just begun, yet the manual start is accepted: it does not wait
    // for the break to pass.
    StartByHand();
    // A tenth of a degree above the stop temperature ends the battery phase, so that the fan phase
    // starts by the normal way.
    variable.SENSORS_E21_T11_TEMP = static_cast<int16_t>(variable.DEFROST_E21_T11_STOP_TEMP + 1);
    AdvanceSeconds(3 * 60, {&DEFROST_Task});
    EXPECT_EQ(+variable.DEFROST_E21_FAN, 1) << "the next fan phase has its whole time";
    // The fan phase is over just past its three minutes, and the cycle ends with it.
    AdvanceSeconds(2, {&DEFROST_Task});
    EXPECT_EQ(+variable.DEFROST_E21_CYCLE, 0);
}

}  // namespace
