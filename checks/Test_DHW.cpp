// The hot-water checks: the extra-hot-water request and its countdown, the week program's hour
// window, cycle, warm keeping and failure, the protective-anode detector, blocking, and the
// hot-water request of unit E21. The checks call the hot-water routines directly and carry
// state from one to the next, the remembered XDHW_TIME included.
#include <array>
#include <cstdint>
#include <string>

#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "control/dhw.h"
#include "core/common.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"

namespace {

// The flags the conditions name, as the controller's sources name them.
uint8_t& XDHW_REQUEST = variable.XDHW_REQUEST;
// These names are references into variable, so clearing XDHW_REQUEST in a check clears the
// controller's own field, and the next routine call works from that value.
uint8_t& XDHW_WEEKPROGRAM_REQUEST = variable.XDHW_WEEKPROGRAM_REQUEST;
uint8_t& XDHW_WEEKPROGRAM_FAILED = variable.XDHW_WEEKPROGRAM_FAILED;
uint8_t& DHW_BLOCKED = variable.DHW_BLOCKED;
uint8_t& DHW_E21_REQUEST = variable.DHW_E21_REQUEST;

// Enables both units and clears the boost hours before the task is initialised, so init() starts
// with no boost pending. Stop temperatures, sensor states, week program settings and the clock are
// not touched here, so a check that depends on one of them sets it or takes what an earlier check
// left.
void Test_DHW_SetUp()
{
    variable.DHW_E21_USER_ENABLED = 1;
    variable.DHW_E22_USER_ENABLED = 1;
    variable.XDHW_TIME = 0;
    DHW_task.init();
}

// Counterpart of Test_DHW_SetUp: each init() is paired with an exit() here, and the same three
// fields return to their starting values for the next check.
void Test_DHW_TearDown()
{
    DHW_task.exit();
    variable.DHW_E21_USER_ENABLED = 1;
    variable.DHW_E22_USER_ENABLED = 1;
    variable.XDHW_TIME = 0;
}

// The controller clock as the hot-water routines read it; year less 2000, weekday 1 Monday.
void SetClock(uint8_t year, uint8_t month, uint8_t day, uint8_t weekday, uint8_t hour, uint8_t minute)
{
    variable.DATE_YEAR = year;
    variable.DATE_MONTH = month;
    variable.DATE_DAY = day;
    // The weekday is stored as given and not derived from the date, so a caller has to pass a
    // matching pair. 26 October 2006, for example, is a Thursday and goes with 4.
    variable.DATE_DAY_OF_WEEK = weekday;
    variable.DATE_HOUR = hour;
    variable.DATE_MIN = minute;
}

// Moves the clock within the same day. A step past midnight needs SetClock, because date and
// weekday stay as they are here.
void SetTimeOfDay(uint8_t hour, uint8_t minute)
{
    variable.DATE_HOUR = hour;
    variable.DATE_MIN = minute;
}

// Selects when the week program starts. In the checks below, week 2 stands for the even weeks, day
// 4 for Thursday and day 8 for every day; the hour is a whole hour, so 23 means 23:00.
void SetWeekProgram(uint8_t week, uint8_t day, uint8_t hour)
{
    variable.XDHW_WEEKPROGRAM_WEEK = week;
    variable.XDHW_WEEKPROGRAM_DAY = day;
    variable.XDHW_WEEKPROGRAM_HOUR = hour;
}

// The tank temperature T3 relative to a limit, in tenths.
void SetTankTemp(int16_t limit, int16_t offset)
{
    // The sum is formed as int and narrowed back to the field's 16 bits. A limit of 700 with an
    // offset of -51 gives 649, which is 64.9 °C.
    variable.SENSORS_E41_T3_TEMP = static_cast<int16_t>(limit + offset);
}

// The set-up, and a 48-hour boost asked for with the tank 6.0 K below its stop temperature.
void OpenBoost()
{
    Test_DHW_SetUp();
    variable.SENSORS_E41_T3_STATUS = 1;
    SetTankTemp(variable.XDHW_STOP_TEMP, -60);
    XDHW_REQUEST = 0;
    // Nothing starts at this assignment. The boost begins when DHW_UpdateExtraHotWater next runs
    // and finds 48 in place of the remembered 0, so each check calls the routine itself.
    variable.XDHW_TIME = 48;
}

// The boost started, then the tank 0.1 K above a stop temperature raised to 70.0 °C.
void StartBoostAndReachItsStop()
{
    // This first call has to come before the stop temperature is raised: it raises the request
    // while the tank is still 6.0 K too cold. The second call then sees 701 against a stop of 700
    // and has a running request to end.
    DHW_UpdateExtraHotWater();
    variable.XDHW_STOP_TEMP = 700;
    SetTankTemp(variable.XDHW_STOP_TEMP, 1);
    DHW_UpdateExtraHotWater();
}

// The boost ended through the routine, so that the next check starts from a remembered 0.
void CloseBoost()
{
    // The routine has to run once with 0 hours, or it would still remember 48 and the next 48
    // would not look like a new boost. The request is then cleared by hand, because the call may
    // leave it standing, as XDHW5Test expects.
    variable.XDHW_TIME = 0;
    DHW_UpdateExtraHotWater();
    XDHW_REQUEST = 0;
    Test_DHW_TearDown();
}

// A newly entered boost time raises the request on the first pass when the tank is well below its
// stop temperature.
class DHW_AWXDHW1Test : public Test {
public:
    DHW_AWXDHW1Test() : Test("XDHW1Test") {}
    void Execute(TestResult& result) override
    {
        OpenBoost();
        DHW_UpdateExtraHotWater();
        CHECK(XDHW_REQUEST);
        variable.XDHW_TIME = 0;
        XDHW_REQUEST = 0;
        Test_DHW_TearDown();
    }
};

class DHW_AWXDHW2Test : public Test {
public:
    DHW_AWXDHW2Test() : Test("XDHW2Test") {}
    void Execute(TestResult& result) override
    {
        OpenBoost();
        variable.SENSORS_E41_T3_STATUS = 0;
        CHECK(!XDHW_REQUEST);
        CloseBoost();
    }
};

// Reaching the stop temperature ends the request even though boost hours are left: XDHW_TIME is
// not set to 0 until CloseBoost.
class DHW_AWXDHW3Test : public Test {
public:
    DHW_AWXDHW3Test() : Test("XDHW3Test") {}
    void Execute(TestResult& result) override
    {
        OpenBoost();
        StartBoostAndReachItsStop();
        CHECK(!XDHW_REQUEST);
        CloseBoost();
    }
};

// Within a running boost the request comes back once the tank has cooled far enough. The stop is
// 700, so the offset of -51 puts the tank at 64.9 °C, 5.1 K below it.
class DHW_AWXDHW4Test : public Test {
public:
    DHW_AWXDHW4Test() : Test("XDHW4Test") {}
    void Execute(TestResult& result) override
    {
        OpenBoost();
        StartBoostAndReachItsStop();
        SetTankTemp(variable.XDHW_STOP_TEMP, -51);
        DHW_UpdateExtraHotWater();
        CHECK(XDHW_REQUEST);
        CloseBoost();
    }
};

// Setting the hours to 0 while the tank is still 6.0 K too cold does not drop the request on the
// next pass; the check expects it to remain set.
class DHW_AWXDHW5Test : public Test {
public:
    DHW_AWXDHW5Test() : Test("XDHW5Test") {}
    void Execute(TestResult& result) override
    {
        OpenBoost();
        DHW_UpdateExtraHotWater();
        variable.XDHW_TIME = 0;
        DHW_UpdateExtraHotWater();
        CHECK(XDHW_REQUEST);
        CloseBoost();
    }
};

// XDHW_TIME doubles as the display of the hours left: the routine writes it back from TIMER_XDHW.
// The check moves that timer by hand instead of waiting.
class DHWXDHW_TIME_counts_downTest : public Test {
public:
    DHWXDHW_TIME_counts_downTest() : Test("XDHW_TIME_counts_downTest") {}
    void Execute(TestResult& result) override
    {
        OpenBoost();
        DHW_UpdateExtraHotWater();
        CHECK(XDHW_REQUEST);
        CHECK_EQUAL(variable.XDHW_TIME, 48);

        // One hour and one second are taken off. From 48 hours, or 172800 s, that leaves at most
        // 169199 s, just under 47 hours; the expected 47 therefore means that a started hour
        // counts as a whole one.
        TIMER_SetTimeRemaining(TIMER_XDHW, TIMER_GetTimeRemaining(TIMER_XDHW) - 3601);
        DHW_UpdateExtraHotWater();
        CHECK_EQUAL(variable.XDHW_TIME, 47);

        // An expired timer brings the hours to 0, which also leaves 0 in the setting, so no
        // separate reset is needed before the tear-down.
        TIMER_SetDone(TIMER_XDHW);
        DHW_UpdateExtraHotWater();
        CHECK_EQUAL(variable.XDHW_TIME, 0);
        Test_DHW_TearDown();
    }
};

// A window from 23:00 on Thursdays that runs across midnight to 02:00.
class DHW_AWXDHW6Test : public Test {
public:
    DHW_AWXDHW6Test() : Test("XDHW6Test") {}
    void Execute(TestResult& result) override
    {
        Test_DHW_SetUp();
        // The length of the window comes from the controller's defaults, so the end at 02:00 used
        // below depends on the default maximum time being three hours.
        variable.XDHW_WEEKPROGRAM_DURATION_TIME = SYSVAR_defaults[ID_XDHW_WEEKPROGRAM_DURATION_TIME];
        variable.XDHW_WEEKPROGRAM_MAX_TIME = SYSVAR_defaults[ID_XDHW_WEEKPROGRAM_MAX_TIME];
        SetWeekProgram(1, 4, 23);
        // 26 October 2006 is a Thursday, and 22:59 is the last minute before the window. The tank
        // is already cold enough, so the hour alone holds the request back.
        SetClock(6, 10, 26, 4, 22, 59);
        variable.SENSORS_E41_T3_STATUS = 1;
        SetTankTemp(variable.XDHW_STOP_TEMP, -60);
        XDHW_REQUEST = 0;
        XDHW_WEEKPROGRAM_REQUEST = 0;
        DHW_UpdateExtraHotWater();
        CHECK(!XDHW_REQUEST);
        CHECK(!XDHW_WEEKPROGRAM_REQUEST);

        SetTimeOfDay(23, 0);
        DHW_UpdateExtraHotWater();
        CHECK(XDHW_REQUEST);
        CHECK(XDHW_WEEKPROGRAM_REQUEST);

        // At midnight the weekday becomes 5, which is not the programmed day. The request must
        // nevertheless go on, as the window belongs to the Thursday on which it opened.
        SetClock(6, 10, 27, 5, 0, 0);
        DHW_UpdateExtraHotWater();
        CHECK(XDHW_REQUEST);
        CHECK(XDHW_WEEKPROGRAM_REQUEST);

        // One minute past the end of the window both requests have to be gone, although the tank
        // is still 6.0 K below the boost's stop temperature.
        SetTimeOfDay(2, 1);
        DHW_UpdateExtraHotWater();
        CHECK(!XDHW_REQUEST);
        CHECK(!XDHW_WEEKPROGRAM_REQUEST);
        Test_DHW_TearDown();
    }
};

// Every day of the even weeks from 07:00: a cycle ended by its warm keeping, and the next day's.
class DHW_AWXDHW7Test : public Test {
public:
    DHW_AWXDHW7Test() : Test("XDHW7Test") {}
    void Execute(TestResult& result) override
    {
        Test_DHW_SetUp();
        SetWeekProgram(2, 8, 7);
        // 26 October 2006 lies in week 43, an odd week, so a program for even weeks must stay idle
        // even though hour and tank temperature would suit it.
        SetClock(6, 10, 26, 4, 7, 0);
        variable.SENSORS_E41_T3_STATUS = 1;
        SetTankTemp(variable.XDHW_WEEKPROGRAM_STOP_TEMP, -60);
        XDHW_REQUEST = 0;
        XDHW_WEEKPROGRAM_REQUEST = 0;
        DHW_UpdateExtraHotWater();
        CHECK(!XDHW_WEEKPROGRAM_REQUEST);
        CHECK(!XDHW_REQUEST);
        CHECK(!TIMER_IsRunning(TIMER_XDHW_WEEKPROGRAM_WARM_KEEPING));
        CHECK(!TIMER_IsDone(TIMER_XDHW_WEEKPROGRAM_WARM_KEEPING));

        // One week earlier is week 42, an even one. The 19th is a Thursday too, so the weekday set
        // above still fits and only the day has to change.
        variable.DATE_DAY = 19;
        StartCycle(result);

        // The tank cools to 5.1 K below the stop during warm keeping. Heating is requested again
        // while the warm-keeping timer goes on running.
        SetTankTemp(variable.XDHW_WEEKPROGRAM_STOP_TEMP, -51);
        SetTimeOfDay(7, 30);
        DHW_UpdateExtraHotWater();
        CHECK(XDHW_REQUEST);
        CHECK(TIMER_IsRunning(TIMER_XDHW_WEEKPROGRAM_WARM_KEEPING));

        // Expired warm keeping is the successful end of a cycle: both requests fall and no failure
        // is recorded.
        TIMER_SetDone(TIMER_XDHW_WEEKPROGRAM_WARM_KEEPING);
        DHW_UpdateExtraHotWater();
        CHECK(!XDHW_WEEKPROGRAM_REQUEST);
        CHECK(!XDHW_REQUEST);
        CHECK(!XDHW_WEEKPROGRAM_FAILED);
        CHECK(TIMER_IsDone(TIMER_XDHW_WEEKPROGRAM_WARM_KEEPING));

        // The tank is cold again and the hour has moved on, but the finished timer stays done and
        // keeps a second cycle from starting on the same morning.
        SetTimeOfDay(8, 0);
        SetTankTemp(variable.XDHW_WEEKPROGRAM_STOP_TEMP, -51);
        DHW_UpdateExtraHotWater();
        CHECK(!XDHW_WEEKPROGRAM_REQUEST);
        CHECK(!XDHW_REQUEST);
        CHECK(!XDHW_WEEKPROGRAM_FAILED);
        CHECK(TIMER_IsDone(TIMER_XDHW_WEEKPROGRAM_WARM_KEEPING));

        // Much later in the day the timer is neither running nor done. This return to idle is what
        // lets the next day's cycle begin.
        SetTimeOfDay(14, 40);
        DHW_UpdateExtraHotWater();
        CHECK(!XDHW_WEEKPROGRAM_REQUEST);
        CHECK(!XDHW_REQUEST);
        CHECK(!TIMER_IsDone(TIMER_XDHW_WEEKPROGRAM_WARM_KEEPING));
        CHECK(!TIMER_IsRunning(TIMER_XDHW_WEEKPROGRAM_WARM_KEEPING));

        // Friday the 20th is still in week 42, so the every-day program has to start afresh. The
        // tank is put below the stop first, since StartCycle relies on its caller for that.
        SetClock(6, 10, 20, 5, 7, 0);
        SetTankTemp(variable.XDHW_WEEKPROGRAM_STOP_TEMP, -51);
        StartCycle(result);
        Test_DHW_TearDown();
    }

private:
    // 07:00 with the tank below the week program's stop temperature, then 07:20 with the tank
    // 0.1 K above it: the request, then the warm keeping.
    void StartCycle(TestResult& result)
    {
            // The clock must stand at 07:00 and the warm-keeping timer must be idle on entry. A
            // timer still done from an earlier cycle would fail the checks that follow this call.
            DHW_UpdateExtraHotWater();
            CHECK(XDHW_WEEKPROGRAM_REQUEST);
            CHECK(XDHW_REQUEST);
            CHECK(!TIMER_IsRunning(TIMER_XDHW_WEEKPROGRAM_WARM_KEEPING));
            CHECK(!TIMER_IsDone(TIMER_XDHW_WEEKPROGRAM_WARM_KEEPING));

            SetTimeOfDay(7, 20);
            // The boost's own stop temperature goes to 70.0 °C, while the tank is placed against
            // the week program's stop, the limit this step is about.
            variable.XDHW_STOP_TEMP = 700;
            SetTankTemp(variable.XDHW_WEEKPROGRAM_STOP_TEMP, 1);
            DHW_UpdateExtraHotWater();
            // The program's request stays set during warm keeping; only the heating request drops.
            // The two flags therefore differ from here until the tank cools or the timer ends.
            CHECK(XDHW_WEEKPROGRAM_REQUEST);
            CHECK(!XDHW_REQUEST);
            CHECK(TIMER_IsRunning(TIMER_XDHW_WEEKPROGRAM_WARM_KEEPING));
    }
};

// Thursdays 01:00 to 02:00 with two hours of warm keeping: the window ends first, and the
// program tries again the next day.
#define CHECK_OUTPUTS(xdhw, week, failed, running, done) \
    CheckOutputs(result, __LINE__, {xdhw, week, failed, running, done})

// Walks through a failed attempt and its repeat. Each step sets clock and tank, runs the routine
// once and compares all five outputs, so an unexpected change in a flag shows up at the step where
// it happens.
class DHW_AWXDHW8Test : public Test {
public:
    DHW_AWXDHW8Test() : Test("XDHW8Test") {}
    void Execute(TestResult& result) override
    {
        Test_DHW_SetUp();
        SetWeekProgram(1, 4, 1);
        SetClock(6, 10, 26, 4, 0, 59);
        // Both values are in tenths of an hour: 20 gives the two hours of warm keeping and 10 the
        // one-hour window. As warm keeping is longer than the window, it cannot finish within it.
        variable.XDHW_WEEKPROGRAM_DURATION_TIME = 20;
        variable.XDHW_WEEKPROGRAM_MAX_TIME = 10;
        variable.SENSORS_E41_T3_STATUS = 1;
        SetTankTemp(variable.XDHW_WEEKPROGRAM_STOP_TEMP, -60);
        XDHW_REQUEST = 0;
        XDHW_WEEKPROGRAM_REQUEST = 0;
        XDHW_WEEKPROGRAM_FAILED = 0;
        DHW_UpdateExtraHotWater();
        CHECK_OUTPUTS(0, 0, 0, 0, 0);

        SetTimeOfDay(1, 0);
        DHW_UpdateExtraHotWater();
        CHECK_OUTPUTS(1, 1, 0, 0, 0);

        SetTimeOfDay(1, 30);
        SetTankTemp(variable.XDHW_WEEKPROGRAM_STOP_TEMP, 10);
        DHW_UpdateExtraHotWater();
        CHECK_OUTPUTS(0, 1, 0, 1, 0);

        // The tank cools during warm keeping, so heating is requested again while the timer keeps
        // running.
        SetTimeOfDay(1, 45);
        SetTankTemp(variable.XDHW_WEEKPROGRAM_STOP_TEMP, -60);
        DHW_UpdateExtraHotWater();
        CHECK_OUTPUTS(1, 1, 0, 1, 0);

        // The window closed at 02:00 with warm keeping unfinished. That counts as a failure: the
        // requests drop, the failed flag is set and the timer is stopped without being marked
        // done.
        SetTimeOfDay(2, 1);
        DHW_UpdateExtraHotWater();
        CHECK_OUTPUTS(0, 0, 1, 0, 0);

        // Friday is not the programmed day; the failed flag is what opens this second window. It
        // stays set during the new attempt and is cleared only on success.
        SetClock(6, 10, 27, 5, 1, 0);
        DHW_UpdateExtraHotWater();
        CHECK_OUTPUTS(1, 1, 1, 0, 0);

        SetTankTemp(variable.XDHW_WEEKPROGRAM_STOP_TEMP, 10);
        DHW_UpdateExtraHotWater();
        CHECK_OUTPUTS(0, 1, 1, 1, 0);

        // Ends the two hours of warm keeping at once, inside the window. The attempt now counts as
        // successful, so the failed flag is cleared along with both requests.
        TIMER_SetDone(TIMER_XDHW_WEEKPROGRAM_WARM_KEEPING);
        DHW_UpdateExtraHotWater();
        CHECK_OUTPUTS(0, 0, 0, 0, 1);

        // With the failure cleared, Saturday at 01:00 brings no further attempt despite the cold
        // tank, and the done mark of the timer is gone as well.
        SetClock(6, 10, 28, 6, 1, 0);
        SetTankTemp(variable.XDHW_WEEKPROGRAM_STOP_TEMP, -60);
        DHW_UpdateExtraHotWater();
        CHECK_OUTPUTS(0, 0, 0, 0, 0);
        Test_DHW_TearDown();
    }

private:
    // The five outputs of a step against their expected values, in the order of the arguments.
    void CheckOutputs(TestResult& result, int32_t line, const std::array<bool, 5>& expected)
    {
        // The order here, in values below and in the arguments of CHECK_OUTPUTS has to be the
        // same, as the three are matched by index alone.
        static constexpr const wchar_t* kOutputs[] = {L"XDHW_REQUEST", L"XDHW_WEEKPROGRAM_REQUEST",
            L"XDHW_WEEKPROGRAM_FAILED", L"TIMER_IsRunning(TIMER_XDHW_WEEKPROGRAM_WARM_KEEPING)",
            L"TIMER_IsDone(TIMER_XDHW_WEEKPROGRAM_WARM_KEEPING)"};
        const bool values[] = {XDHW_REQUEST != 0, XDHW_WEEKPROGRAM_REQUEST != 0, XDHW_WEEKPROGRAM_FAILED != 0,
            TIMER_IsRunning(TIMER_XDHW_WEEKPROGRAM_WARM_KEEPING), TIMER_IsDone(TIMER_XDHW_WEEKPROGRAM_WARM_KEEPING)};
        for (std::size_t output = 0; output < expected.size(); ++output) {
            const std::wstring name = kOutputs[output];
            // The name gets a leading "!" where false is expected, so the text reads as the
            // condition that should hold. The line passed in is that of the CHECK_OUTPUTS call,
            // which identifies the step.
            CheckCondition(expected[output] ? name : L"!" + name, values[output] == expected[output], result,
                           __FILE__, line);
        }
    }
};

// The detector reports only when the anode is installed, its input is set, the tank sensor is
// acknowledged and the alert delay has run out. The first three steps each remove one condition
// while forcing the delay to done, so the missing condition alone must keep it silent.
class DHWProtectiveAnodeTest : public Test {
public:
    DHWProtectiveAnodeTest() : Test("ProtectiveAnodeTest") {}
    void Execute(TestResult& result) override
    {
        Test_DHW_SetUp();
        SetAnode(0, 1, 1);
        TIMER_SetDone(TIMER_DHW_PROTECTIVE_ANODE_ALERT_DELAY);
        CHECK(!DHW_ElectricAnodeDetector());

        SetAnode(1, 1, 0);
        TIMER_SetDone(TIMER_DHW_PROTECTIVE_ANODE_ALERT_DELAY);
        CHECK(!DHW_ElectricAnodeDetector());

        SetAnode(1, 0, 1);
        TIMER_SetDone(TIMER_DHW_PROTECTIVE_ANODE_ALERT_DELAY);
        CHECK(!DHW_ElectricAnodeDetector());

        // All three conditions now hold, but the expired delay of the previous step must not carry
        // over: there is no alert yet, and the full four hours are left.
        SetAnode(1, 1, 1);
        CHECK(!DHW_ElectricAnodeDetector());
        CHECK_EQUAL(TIMER_GetTimeRemaining(TIMER_DHW_PROTECTIVE_ANODE_ALERT_DELAY), C_hmsTos(4, 0, 0));

        TIMER_SetDone(TIMER_DHW_PROTECTIVE_ANODE_ALERT_DELAY);
        CHECK(DHW_ElectricAnodeDetector());

        // Losing the input ends the alert at once. When it returns, the delay starts again at four
        // hours instead of resuming as expired.
        variable.HW_PROTECTIVE_ANODE = 0;
        CHECK(!DHW_ElectricAnodeDetector());

        variable.HW_PROTECTIVE_ANODE = 1;
        CHECK(!DHW_ElectricAnodeDetector());
        CHECK_EQUAL(TIMER_GetTimeRemaining(TIMER_DHW_PROTECTIVE_ANODE_ALERT_DELAY), C_hmsTos(4, 0, 0));

        TIMER_SetDone(TIMER_DHW_PROTECTIVE_ANODE_ALERT_DELAY);
        CHECK(DHW_ElectricAnodeDetector());
        Test_DHW_TearDown();
    }

private:
    static void SetAnode(uint8_t installed, uint8_t input, uint8_t tank_acknowledged)
    {
        variable.DHW_E41_F31_INSTALLED = installed;
        variable.HW_PROTECTIVE_ANODE = input;
        variable.SENSORS_E41_T3_ACKNOWLEDGED = tank_acknowledged;
    }
};

// Every combination of the external block, the program modes "Always off" (2) and "Always on"
// (1), a holiday in progress and the holiday's hot-water block.
class DHWdhw_blockedTest : public Test {
public:
    DHWdhw_blockedTest() : Test("dhw_blockedTest") {}
    void Execute(TestResult& result) override
    {
        struct Case {
            uint8_t extern_blocked, mode, holiday, holiday_dhw;
            bool blocked;
        };
        // Hot water is blocked by the external block, by mode 2, or by a holiday whose own
        // hot-water block is set. With mode 1 and no external block, {0, 1, 1, 0} is therefore
        // free and {0, 1, 1, 1} is blocked.
        static constexpr Case kCases[] = {
            {0, 2, 0, 0, true}, {0, 2, 0, 1, true}, {0, 2, 1, 0, true}, {0, 2, 1, 1, true},
            {0, 1, 0, 0, false}, {0, 1, 0, 1, false}, {0, 1, 1, 0, false}, {0, 1, 1, 1, true},
            {1, 2, 0, 0, true}, {1, 2, 0, 1, true}, {1, 2, 1, 0, true}, {1, 2, 1, 1, true},
            {1, 1, 0, 0, true}, {1, 1, 0, 1, true}, {1, 1, 1, 0, true}, {1, 1, 1, 1, true},
        };
        for (const Case& step : kCases) {
            // Each case writes all four inputs, so no case depends on the one before it.
            variable.DHW_EXTERN_BLOCKED = step.extern_blocked;
            variable.DHW_TIMEPROGRAM_MODE = step.mode;
            variable.HOLIDAY_REQUEST = step.holiday;
            variable.HOLIDAY_DHW = step.holiday_dhw;
            DHW_UpdateBlocked();
            CheckCondition(step.blocked ? L"DHW_BLOCKED" : L"!DHW_BLOCKED", (DHW_BLOCKED != 0) == step.blocked,
                           result, __FILE__, __LINE__);
        }
    }
};

// Unit E21's request against its start temperature and its T8 and T9 stops.
class DHWDHW_E21_REQUESTTest : public Test {
public:
    // The steps build on each other: the request left by one call is the starting point of the
    // next, which is how the check tells a request that is held from one that is newly raised.
    DHWDHW_E21_REQUESTTest() : Test("DHW_E21_REQUESTTest") {}
    void Execute(TestResult& result) override
    {
        Test_DHW_SetUp();
        variable.ENVELOPE_STOP_OUTDOOR_FUNCTION_ACTIVE = 0;
        variable.ENVELOPE_STOP_HOT_GAS_FUNCTION_ACTIVE = 0;
        variable.SENSORS_E41_T3_STATUS = 1;
        SetTankTemp(variable.DHW_E21_T3_START_TEMP, 10);
        variable.SENSORS_E21_T8_STATUS = 1;
        SetFlowTemp(0);
        DHW_UpdateRequest(0);
        CHECK(!DHW_E21_REQUEST);

        SetTankTemp(variable.DHW_E21_T3_START_TEMP, 0);
        SetFlowTemp(-1);
        DHW_UpdateRequest(0);
        CHECK(DHW_E21_REQUEST);

        // At 0.5 K above the start temperature a running request is kept. The first step, at 1.0 K
        // above and without a request, did not raise one.
        SetTankTemp(variable.DHW_E21_T3_START_TEMP, 5);
        DHW_UpdateRequest(0);
        CHECK(DHW_E21_REQUEST);

        // T8 exactly at its stop temperature is enough to end the request; 0.1 K below, as in the
        // steps before, is not.
        SetFlowTemp(0);
        DHW_UpdateRequest(0);
        CHECK(!DHW_E21_REQUEST);

        SetTankTemp(variable.DHW_E21_T3_START_TEMP, 0);
        SetFlowTemp(-1);
        DHW_UpdateRequest(0);
        CHECK(DHW_E21_REQUEST);

        SetTankTemp(variable.DHW_E21_T3_START_TEMP, 5);
        // T9 reaches its stop and stays there for the rest of the check. With both envelope
        // functions inactive this has no effect on the request.
        variable.SENSORS_E21_T9_TEMP = variable.DHW_E21_T9_STOP_TEMP;
        DHW_UpdateRequest(0);
        CHECK(DHW_E21_REQUEST);

        // The outdoor envelope function makes the T9 stop count, so the same temperatures that
        // just kept the request now end it.
        variable.ENVELOPE_STOP_OUTDOOR_FUNCTION_ACTIVE = 1;
        DHW_UpdateRequest(0);
        CHECK(!DHW_E21_REQUEST);

        variable.ENVELOPE_STOP_OUTDOOR_FUNCTION_ACTIVE = 0;
        SetTankTemp(variable.DHW_E21_T3_START_TEMP, 0);
        DHW_UpdateRequest(0);
        CHECK(DHW_E21_REQUEST);

        // With the hot-gas envelope function active and T9 at its stop, the request still holds as
        // long as the tank is at its start temperature.
        variable.ENVELOPE_STOP_HOT_GAS_FUNCTION_ACTIVE = 1;
        DHW_UpdateRequest(0);
        CHECK(DHW_E21_REQUEST);

        // The tank rises to 0.5 K above the start temperature, and now the T9 stop ends the
        // request. Without an envelope function, the same tank and T9 values kept it.
        SetTankTemp(variable.DHW_E21_T3_START_TEMP, 5);
        DHW_UpdateRequest(0);
        CHECK(!DHW_E21_REQUEST);
    }

private:
    // T8 relative to its stop temperature, in tenths.
    static void SetFlowTemp(int16_t offset)
    {
        variable.SENSORS_E21_T8_TEMP = static_cast<int16_t>(variable.DHW_E21_T8_STOP_TEMP + offset);
    }
};

// The order of the list is the order of construction. Since checks hand controller state to one
// another, moving an entry can change what a later check starts from.
CheckSet<DHW_AWXDHW1Test, DHW_AWXDHW2Test, DHW_AWXDHW3Test, DHW_AWXDHW4Test, DHW_AWXDHW5Test,
         DHWXDHW_TIME_counts_downTest, DHW_AWXDHW6Test, DHW_AWXDHW7Test, DHW_AWXDHW8Test, DHWProtectiveAnodeTest,
         DHWdhw_blockedTest, DHWDHW_E21_REQUESTTest>
    checks;

}  // namespace

void Test_DHW_Init()
{
    checks.Construct();
}

// Has to follow Test_DHW_Init, which constructs the checks that are destroyed here.
void Test_DHW_Exit()
{
    checks.Destroy();
}
