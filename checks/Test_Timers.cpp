// Checks that the software timers are cleared by their start-up and stay cleared at their end.
#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "core/datetime.h"
#include "core/timer.h"

namespace {

// A timer that has stopped but still has is_done set counts as not cleared, since all four fields
// must be zero.
bool IsCleared(const timer_struct& timer)
{
    return timer.interval == 0 && timer.current_time == 0 && timer.Flags.is_running == 0 &&
           timer.Flags.is_done == 0;
}

// One failure for every timer that is not cleared, all at the caller's line.
void ReportUnclearedTimers(const Test& check, TestResult& result, int line)
{
    for (const timer_struct& timer : TIMER_timers) {
        if (!IsCleared(timer)) {
            // The text carries no index, so several uncleared timers give identical failures and
            // only their number tells how many there are.
            result.ReportFailure(Failure(check.Name(), __FILE__, line, L"Found uninitialized entry in TIMER_timers"));
        }
    }
}

// DATETIME_Init empties the clock's tick table, so it comes first: a tick entered before it would
// be lost.
void StartClockAndTimers()
{
    DATETIME_Init();
    TIMER_Init();
}

class TimerTestInitTest : public Test {
public:
    TimerTestInitTest() : Test("InitTest") {}
    void Execute(TestResult& result) override
    {
        StartClockAndTimers();
        // Looks before TIMER_Exit, so that the entries are judged as TIMER_Init left them.
        ReportUnclearedTimers(*this, result, __LINE__);
        TIMER_Exit();
    }
};

class TimerTestCleanupTest : public Test {
public:
    TimerTestCleanupTest() : Test("CleanupTest") {}
    void Execute(TestResult& result) override
    {
        StartClockAndTimers();
        // Ends the timers before the look, the reverse of InitTest; none is started in between.
        TIMER_Exit();
        ReportUnclearedTimers(*this, result, __LINE__);
    }
};

class TimerTestProper1InitTest : public Test {
public:
    TimerTestProper1InitTest() : Test("Proper1InitTest") {}
    void Execute(TestResult& result) override
    {
        StartClockAndTimers();
        // Takes the fields one by one, so that a failure belongs to a single field, where
        // IsCleared folds all four into one answer.
        CHECK(TIMER_timers[0].interval == 0);
        CHECK(TIMER_timers[0].current_time == 0);
        CHECK(TIMER_timers[0].Flags.is_running == 0);
        CHECK(TIMER_timers[0].Flags.is_done == 0);
        TIMER_Exit();
    }
};

class TimerTestProperSubsequentInitTest : public Test {
public:
    TimerTestProperSubsequentInitTest() : Test("ProperSubsequentInitTest") {}
    void Execute(TestResult& result) override
    {
        StartClockAndTimers();
        // Entry 2 shows that the clearing reaches beyond the first entry.
        CHECK_EQUAL(TIMER_timers[2].interval, 0);
        CHECK_EQUAL(TIMER_timers[2].current_time, 0);
        CHECK_EQUAL(TIMER_timers[2].Flags.is_running, 0);
        CHECK_EQUAL(TIMER_timers[2].Flags.is_done, 0);
        TIMER_Exit();
    }
};

CheckSet<TimerTestInitTest, TimerTestCleanupTest, TimerTestProper1InitTest, TimerTestProperSubsequentInitTest> checks;

}  // namespace

void Test_Timers_Init()
{
    checks.Construct();
}

void Test_Timers_Exit()
{
    checks.Destroy();
}
