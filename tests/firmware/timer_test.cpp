// Software timers: counting on the clock's second, the done state and the setters' edges.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "clock_fixture.h"
#include "core/timer.h"

namespace {

// The tests move time in two ways: Ticks calls the clock's tick handlers directly, and
// RunOneSecond lets the clock itself reach its next second. TIMER_Init hooks TIMER_Tick into those
// handlers and TIMER_Exit takes it out, so each test runs between the two. Timers share one table,
// in which elapsed time, interval and the running and done states are kept for each number. Tests
// that need a second timer use the number after this one.
constexpr uint8_t kTimer = 3;

class TimerTest : public ClockFixture {
protected:
    void SetUp() override
    {
        ClockFixture::SetUp();
        TIMER_Init();
    }
    void TearDown() override
    {
        // The timers leave the handler table before the clock's own fixture is taken down.
        TIMER_Exit();
        ClockFixture::TearDown();
    }

    static void Ticks(int count)
    {
        for (int i = 0; i < count; ++i) {
            DATETIME_CallTickHandlers();
        }
    }
};

TEST_F(TimerTest, RunningTimerIsDoneOnTheTickAfterItReachesItsInterval)
{
    TIMER_SetInterval(kTimer, 3);
    TIMER_Start(kTimer);
    // A tick ends the timer only if it finds the interval already reached; otherwise it counts.
    // Ticks 1 to 3 bring the time to 3 with the timer still running, and tick 4 ends it without
    // counting further.
    for (uint32_t tick = 1; tick <= 3; ++tick) {
        Ticks(1);
        EXPECT_EQ(TIMER_GetTimeElapsed(kTimer), tick);
        EXPECT_TRUE(TIMER_IsRunning(kTimer));
        EXPECT_FALSE(TIMER_IsDone(kTimer));
    }
    Ticks(1);
    EXPECT_TRUE(TIMER_IsDone(kTimer));
    EXPECT_FALSE(TIMER_IsRunning(kTimer));
    EXPECT_EQ(TIMER_GetTimeElapsed(kTimer), 3u);
    EXPECT_EQ(TIMER_GetTimeRemaining(kTimer), 0u);

    // An interval of 0 counts as reached from the start, so the first tick ends the timer.
    TIMER_SetInterval(kTimer + 1, 0);
    TIMER_Start(kTimer + 1);
    Ticks(1);
    EXPECT_TRUE(TIMER_IsDone(kTimer + 1));
}

TEST_F(TimerTest, TimersCountOnTheClocksSecondUntilExit)
{
    TIMER_SetInterval(kTimer, 100);
    TIMER_Start(kTimer);
    RunOneSecond();
    RunOneSecond();
    EXPECT_EQ(TIMER_GetTimeElapsed(kTimer), 2u);

    // Leaving also stops the timers and clears their times, and no slot of the clock may still
    // point at TIMER_Tick.
    TIMER_Exit();
    EXPECT_FALSE(TIMER_IsRunning(kTimer));
    EXPECT_EQ(TIMER_GetTimeElapsed(kTimer), 0u);
    for (TickHandler slot : DATETIME_tick_handlers) {
        EXPECT_NE(slot, TIMER_Tick);
    }
    // Hooks the timers in again, so that the Exit in TearDown finds them as after SetUp.
    TIMER_Init();
    EXPECT_TRUE(TakeReports().empty());
}

TEST_F(TimerTest, ShorterIntervalClipsTheElapsedTime)
{
    TIMER_SetInterval(kTimer, 100);
    TIMER_Start(kTimer);
    TIMER_SetTimeElapsed(kTimer, 25);
    // The 25 seconds are cut to the new interval of 10 at once, but the timer runs on until the
    // next tick finds the interval reached.
    TIMER_SetInterval(kTimer, 10);
    EXPECT_EQ(TIMER_GetTimeElapsed(kTimer), 10u);
    EXPECT_TRUE(TIMER_IsRunning(kTimer));
    Ticks(1);
    EXPECT_TRUE(TIMER_IsDone(kTimer));
}

TEST_F(TimerTest, PauseResumeAndResetKeepTheirFlagsApart)
{
    TIMER_SetInterval(kTimer, 10);
    TIMER_Start(kTimer);
    Ticks(2);
    TIMER_Pause(kTimer);
    // The paused timer misses these five ticks and later goes on from 2, not from 0.
    Ticks(5);
    EXPECT_EQ(TIMER_GetTimeElapsed(kTimer), 2u);
    TIMER_Resume(kTimer);
    Ticks(1);
    EXPECT_EQ(TIMER_GetTimeElapsed(kTimer), 3u);

    // A running timer resets to 0 and runs on.
    TIMER_Reset(kTimer);
    EXPECT_EQ(TIMER_GetTimeElapsed(kTimer), 0u);
    EXPECT_TRUE(TIMER_IsRunning(kTimer));

    // A done timer stays done on resume; a reset makes it a stopped one.
    TIMER_SetDone(kTimer);
    EXPECT_EQ(TIMER_GetTimeElapsed(kTimer), 10u);
    TIMER_Resume(kTimer);
    EXPECT_FALSE(TIMER_IsRunning(kTimer));
    EXPECT_TRUE(TIMER_IsDone(kTimer));
    TIMER_Reset(kTimer);
    EXPECT_FALSE(TIMER_IsRunning(kTimer));
    EXPECT_FALSE(TIMER_IsDone(kTimer));
    EXPECT_EQ(TIMER_GetTimeElapsed(kTimer), 0u);
}

TEST_F(TimerTest, RemainingTimeAboveTheIntervalWrapsAndEndsTheTimer)
{
    TIMER_SetInterval(kTimer, 10);
    TIMER_Start(kTimer);
    Ticks(4);
    TIMER_SetTimeRemaining(kTimer, 10);
    EXPECT_EQ(TIMER_GetTimeElapsed(kTimer), 0u);

    // Elapsed time is stored as interval minus remaining in unsigned arithmetic: 10 - 15 wraps to
    // 4294967291. Taking that from 10 wraps back to 15, so the remaining time reads as set, while
    // the next tick sees a time far above the interval and ends the timer.
    TIMER_SetTimeRemaining(kTimer, 15);
    EXPECT_EQ(TIMER_GetTimeRemaining(kTimer), 15u);
    EXPECT_GT(TIMER_GetTimeElapsed(kTimer), 10u);
    Ticks(1);
    EXPECT_TRUE(TIMER_IsDone(kTimer));
}

TEST_F(TimerTest, ATimerNumberBeyondTheTableIsReportedAndTouchesNothing)
{
    TIMER_SetInterval(kTimer, 10);
    TIMER_Start(kTimer);
    // A copy of the whole table shows whether a call with a bad number has written into any entry.
    timer_struct before[TIMER_COUNT];
    std::memcpy(before, TIMER_timers, sizeof before);
    // The first number past the table and the largest that the type can hold.
    const uint8_t outside[] = {TIMER_COUNT, 255};
    for (uint8_t timer : outside) {
        TIMER_SetInterval(timer, 5);
        TIMER_Start(timer);
        TIMER_Stop(timer);
        TIMER_Reset(timer);
        TIMER_Resume(timer);
        TIMER_Pause(timer);
        TIMER_SetDone(timer);
        TIMER_SetTimeRemaining(timer, 3);
        TIMER_SetTimeElapsed(timer, 3);
        EXPECT_EQ(TIMER_GetInterval(timer), 0u);
        EXPECT_FALSE(TIMER_IsRunning(timer));
        EXPECT_FALSE(TIMER_IsDone(timer));
        EXPECT_EQ(TIMER_GetTimeRemaining(timer), 0u);
        EXPECT_EQ(TIMER_GetTimeElapsed(timer), 0u);
    }
    EXPECT_EQ(std::memcmp(before, TIMER_timers, sizeof before), 0);
    // Nine changing calls and five queries make 14 reports for each of the two numbers, one per
    // call.
    EXPECT_EQ(TakeReports(), std::vector<std::string>(2 * 14, "assert timer < TIMER_COUNT"));
}

TEST_F(TimerTest, StoppedAndDoneTimersDoNotChange)
{
    TIMER_SetInterval(kTimer, 10);
    // This timer is given a time but never started, so ticks must leave its 4 alone; the done one
    // must stay at its 10.
    TIMER_SetTimeElapsed(kTimer, 4);
    TIMER_SetInterval(kTimer + 1, 10);
    TIMER_SetDone(kTimer + 1);
    Ticks(3);
    EXPECT_EQ(TIMER_GetTimeElapsed(kTimer), 4u);
    EXPECT_FALSE(TIMER_IsDone(kTimer));
    EXPECT_EQ(TIMER_GetTimeElapsed(kTimer + 1), 10u);
    EXPECT_TRUE(TIMER_IsDone(kTimer + 1));
}

}  // namespace
