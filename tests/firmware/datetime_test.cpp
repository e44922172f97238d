// The clock: power-up from the PC clock, seconds from the millisecond tick, midnight, the
// summer-time changes, the tick-handler table and the calendar routines' edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clock_fixture.h"
#include "counting_handlers.h"

namespace {

// The fields are not padded, so three o'clock reads "3:0:0"; the expected strings in the
// summer-time tests rely on that form.
std::string Text(const TimeOfDay& t)
{
    return std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" + std::to_string(t.second);
}

using ClockTest = ClockFixture;

TEST_F(ClockTest, PowerUpReadsThePcClockAndFallsBackOnAnUnsetOne)
{
    // The PC clock gives weekday 0 here, yet 13 December 2026 must come out as 7, a Sunday in this
    // clock's count from Monday = 1.
    StartClockAt({2026, 12, 13, 0, 18, 30, 5});
    EXPECT_EQ(DATETIME_date, (Date{26, 12, 13, 7}));  // the weekday comes from the calendar
    EXPECT_EQ(DATETIME_time, (TimeOfDay{18, 30, 5}));

    // A PC clock standing in 2008 counts as unset although the date itself is valid: the clock
    // then starts on Monday 25 May 2009, a summer date, hence the offset of 1.
    StartClockAt({2008, 7, 1, 2, 9, 0, 0});
    EXPECT_EQ(DATETIME_date, (Date{9, 5, 25, 1}));
    EXPECT_EQ(variable.DATE_DST_OFFSET, 1);
}

TEST_F(ClockTest, MillisecondTickCreditsSecondsAndRunAppliesOneAtATime)
{
    SetClock({9, 5, 25, 1}, {12, 0, 0});
    // 62 ticks of 16 ms make 992 ms, just short of a second, so nothing may be credited yet.
    for (int call = 0; call < 62; ++call) {
        RTI_Dispatch();
    }
    EXPECT_EQ(DATETIME_pending_seconds, 0);
    RTI_Dispatch();  // 63 x 16 ms
    EXPECT_EQ(DATETIME_pending_seconds, 1);
    // 63 ticks make 1008 ms: one second is credited and the 8 ms left over stay in the counter, so
    // that no time is lost between seconds.
    EXPECT_EQ(DATETIME_milliseconds, 8u);

    // With a tick of a whole second each dispatch credits one more, 1 + 2 = 3 pending. Each run
    // then takes a single second off, so two runs show 12:00:02 and leave one waiting.
    RTI_tick_period = 1000;
    RTI_Dispatch();
    RTI_Dispatch();
    EXPECT_EQ(DATETIME_pending_seconds, 3);
    DATETIME_Run();
    DATETIME_Run();
    EXPECT_EQ(DATETIME_time, (TimeOfDay{12, 0, 2}));
    EXPECT_EQ(DATETIME_pending_seconds, 1);
}

TEST_F(ClockTest, MidnightMovesTheDateAndTheWeekdayOn)
{
    // A Sunday at the end of a month checks two wraps at once: day 31 to 1 of the next month, and
    // weekday 7 to 1.
    SetClock({9, 5, 31, 7}, {23, 59, 59});
    DATETIME_AdvanceSecond();
    EXPECT_EQ(DATETIME_date, (Date{9, 6, 1, 1}));
    EXPECT_EQ(DATETIME_time, (TimeOfDay{0, 0, 0}));

    // The last second of a leap year carries through day, month and year, while the weekday simply
    // goes from 3 to 4.
    SetClock({8, 12, 31, 3}, {23, 59, 59});
    DATETIME_AdvanceSecond();
    EXPECT_EQ(DATETIME_date, (Date{9, 1, 1, 4}));
}

// The times the clock shows, second by second from a start, for a number of seconds.
std::vector<std::string> Advance(int seconds)
{
    std::vector<std::string> shown;
    for (int i = 0; i < seconds; ++i) {
        DATETIME_AdvanceSecond();
        shown.push_back(Text(DATETIME_time));
    }
    return shown;
}

TEST_F(ClockTest, SummerTimeStartsOnTheLastSundayOfMarch)
{
    variable.DATE_DST_ENABLED = 1;
    SetClock({9, 3, 29, 7}, {1, 59, 59});
    EXPECT_EQ(variable.DATE_DST_OFFSET, 0);
    // The hour from 02:00 to 03:00 does not exist on this day: the second after 1:59:59 is already
    // 3:00:00, and the offset changes with it.
    EXPECT_EQ(Advance(1), std::vector<std::string>{"3:0:0"});
    EXPECT_EQ(variable.DATE_DST_OFFSET, 1);

    // Without the rule the clock goes on through 02:00.
    variable.DATE_DST_ENABLED = 0;
    // The clock already shows 3:00:00 from the first half, so it is set back to the second before
    // the change.
    SetClock({9, 3, 29, 7}, {1, 59, 59});
    EXPECT_EQ(Advance(1), std::vector<std::string>{"2:0:0"});
}

TEST_F(ClockTest, WinterTimeRunsTheHourAfterTwoTwiceOnce)
{
    variable.DATE_DST_ENABLED = 1;
    SetClock({9, 10, 25, 7}, {1, 59, 59});
    EXPECT_EQ(variable.DATE_DST_OFFSET, 1);
    Advance(3600);  // to 02:59:59
    // Still in summer time, the second after 2:59:59 goes back to 2:00:00 and clears the offset.
    EXPECT_EQ(Advance(1), std::vector<std::string>{"2:0:0"});
    EXPECT_EQ(variable.DATE_DST_OFFSET, 0);
    Advance(3599);
    // The cleared offset is what tells the second 2:59:59 from the first: the clock now goes on to
    // 3:00:00 instead of repeating the hour for ever.
    EXPECT_EQ(Advance(1), std::vector<std::string>{"3:0:0"});
    EXPECT_EQ(variable.DATE_DST_OFFSET, 0);
}

TEST_F(ClockTest, SummerTimeOffsetFollowsTheLastSundays)
{
    struct Case {
        Date date;
        uint8_t hour;
        uint8_t offset;
    };
    // The offset is worked out from a clock set directly, not only at the moment of change. Both
    // Sundays switch at hour 2, so 02:00 on 25 October, an hour that occurs twice, counts as
    // winter time. 25 March is the earliest day a last Sunday can fall on, but in 2009 it is a
    // Wednesday and still winter.
    const Case cases[] = {
        {{9, 2, 28, 6}, 12, 0},  {{9, 3, 28, 6}, 12, 0}, {{9, 3, 29, 7}, 1, 0},  {{9, 3, 29, 7}, 2, 1},
        {{9, 3, 31, 2}, 0, 1},   {{9, 6, 1, 1}, 0, 1},   {{9, 10, 24, 6}, 23, 1}, {{9, 10, 25, 7}, 1, 1},
        {{9, 10, 25, 7}, 2, 0},  {{9, 10, 26, 1}, 0, 0}, {{9, 11, 1, 7}, 0, 0},  {{9, 3, 25, 3}, 12, 0},
    };
    for (const Case& c : cases) {
        SetClock(c.date, {c.hour, 0, 0});
        EXPECT_EQ(variable.DATE_DST_OFFSET, c.offset)
            << int(c.date.month) << "-" << int(c.date.day) << " " << int(c.hour) << "h";
    }
}

TEST_F(ClockTest, FullTickHandlerTableRefusesAndReports)
{
    // Handlers 0 to 14 fill the table's fifteen slots; the next one is refused with a report and
    // is never called, as the counts below show.
    for (TickHandler handler : counting_handlers) {
        DATETIME_AddTickHandler(handler);
    }
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"message DATETIME_AddTickHandler overflow."});
    ClearHandlerCalls();
    DATETIME_CallTickHandlers();
    EXPECT_EQ(handler_calls[0], 1);
    EXPECT_EQ(handler_calls[14], 1);
    EXPECT_EQ(handler_calls[15], 0);
}

TEST_F(ClockTest, RemovalEmptiesTheFirstSlotHoldingTheHandler)
{
    DATETIME_AddTickHandler(counting_handlers[0]);
    DATETIME_AddTickHandler(counting_handlers[1]);
    // The same handler may stand in the table twice. Removing it frees slot 0 only, and the entry
    // in slot 2 stays where it is.
    DATETIME_AddTickHandler(counting_handlers[0]);
    DATETIME_RemoveTickHandler(counting_handlers[0]);
    EXPECT_EQ(DATETIME_tick_handlers[0], nullptr);
    EXPECT_EQ(DATETIME_tick_handlers[2], counting_handlers[0]);

    // The freed slot is the next one filled.
    DATETIME_AddTickHandler(counting_handlers[2]);
    EXPECT_EQ(DATETIME_tick_handlers[0], counting_handlers[2]);

    // This handler was never added, so removal finds no slot and reports it.
    DATETIME_RemoveTickHandler(counting_handlers[3]);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"message Attempt to remove nonexisting tick handler."});
}

TEST(Calendar, WeekNumbers)
{
    struct Case {
        uint8_t year, month, day, week;
    };
    // Weeks run from Monday and belong to the year holding their Thursday. Sunday 1 January 2006
    // is therefore still week 52 of 2005, and Monday 31 December 2007 already week 1 of 2008.
    const Case cases[] = {
        {6, 1, 1, 52},   {6, 1, 2, 1},  {6, 1, 8, 1},  {6, 1, 9, 2},  {6, 4, 12, 15}, {6, 12, 31, 52},
        {7, 12, 31, 1},  {9, 1, 1, 1},  {10, 1, 3, 53}, {9, 12, 31, 53}, {8, 12, 29, 1},
        // 1 and 2 January 2000 belong to the last week of 1999.
        {0, 1, 1, 52},   {0, 1, 2, 52}, {0, 1, 3, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DATETIME_GetWeekNumber(c.year, c.month, c.day), c.week)
            << int(c.year) << "-" << int(c.month) << "-" << int(c.day);
    }
}

TEST(Calendar, MonthLengthsAndDateValidity)
{
    EXPECT_EQ(DATETIME_DaysInMonth(8, 2), 29);
    EXPECT_EQ(DATETIME_DaysInMonth(9, 2), 28);
    // Year 0 is 2000, which is a leap year because 400 divides it.
    EXPECT_EQ(DATETIME_DaysInMonth(0, 2), 29);
    EXPECT_EQ(DATETIME_DaysInMonth(9, 0), 0);
    // Months beyond December (a date set from outside) have no days.
    EXPECT_EQ(DATETIME_DaysInMonth(9, 13), 0);
    EXPECT_EQ(DATETIME_DaysInMonth(9, 255), 0);
    // Month 13 counts the twelve months before it and adds no days of its own, which lands on 1
    // January of the next year.
    EXPECT_EQ(DATETIME_CountSeconds({9, 13, 1, 1}, {0, 0, 0}), DATETIME_CountSeconds({10, 1, 1, 1}, {0, 0, 0}));

    EXPECT_TRUE(DATETIME_IsDateCorrect(8, 2, 29));
    EXPECT_FALSE(DATETIME_IsDateCorrect(9, 2, 29));
    EXPECT_FALSE(DATETIME_IsDateCorrect(9, 4, 0));
    // The year has two digits, so 99 is the last one accepted.
    EXPECT_FALSE(DATETIME_IsDateCorrect(100, 1, 1));
    EXPECT_FALSE(DATETIME_IsDateCorrect(9, 13, 1));
}

TEST(Calendar, SecondsSince2000CountTheTimeOfDayAndIgnoreDayZero)
{
    // 3432 days: nine years of 365 make 3285, the leap days of 2000, 2004 and 2008 add 3, January
    // to April 2009 add 120, and 24 whole days of May have passed.
    EXPECT_EQ(DATETIME_CountSeconds({9, 5, 25, 1}, {13, 14, 15}), 3432 * 86400u + 13 * 3600u + 14 * 60u + 15u);
    // Day 0 counts as no days rather than as minus one, which would wrap the unsigned result.
    EXPECT_EQ(DATETIME_CountSeconds({0, 1, 0, 0}, {0, 0, 1}), 1u);
}

TEST(Calendar, IntervalsCompareOnlyTheirFields)
{
    // An interval whose end lies before its start holds nothing: 23:00 is past the end at 06:00,
    // and 02:00 is before the start at 22:00. A window across midnight is not recognised here.
    EXPECT_FALSE(DATETIME_IsTimeInIntervall({23, 0, 0}, {22, 0, 0}, {6, 0, 0}));
    EXPECT_FALSE(DATETIME_IsTimeInIntervall({2, 0, 0}, {22, 0, 0}, {6, 0, 0}));
    EXPECT_TRUE(DATETIME_IsTimeInIntervall({5, 59, 59}, {5, 59, 0}, {6, 0, 0}));
    // The year decides before the month, so an interval may cross New Year; the weekday bytes
    // differ and play no part.
    EXPECT_TRUE(DATETIME_IsDateInIntervall({9, 12, 31, 1}, {9, 12, 24, 5}, {10, 1, 2, 3}));
    EXPECT_FALSE(DATETIME_IsDateInIntervall({10, 1, 3, 1}, {9, 12, 24, 1}, {10, 1, 2, 1}));
}

TEST(Calendar, AddDaysStepsOverMonthsAndYearsAndKeepsTheWeekdayByte)
{
    struct Case {
        Date from;
        int16_t days;
        Date to;
    };
    // The weekday is copied, not recalculated: 1 March 2009 less a day keeps its 7 although 28
    // February is a Saturday. Adding 30 days to 30 January crosses the whole of February: one day
    // to the 31st, 28 to the end of February, one to 1 March.
    const Case cases[] = {
        {{9, 3, 1, 7}, -1, {9, 2, 28, 7}},   {{8, 3, 1, 6}, -1, {8, 2, 29, 6}},
        {{8, 12, 31, 3}, 1, {9, 1, 1, 3}},   {{9, 1, 1, 4}, -1, {8, 12, 31, 4}},
        {{9, 1, 30, 5}, 30, {9, 3, 1, 5}},   {{9, 5, 31, 7}, -31, {9, 4, 30, 7}},
        {{9, 6, 15, 1}, 0, {9, 6, 15, 1}},   {{8, 1, 1, 2}, 366, {9, 1, 1, 2}},
        // Before 2000 the two-digit year wraps, and the step still ends.
        {{0, 1, 1, 6}, -1, {255, 12, 31, 6}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DATETIME_AddDays(c.from, c.days), c.to) << int(c.from.month) << "-" << int(c.from.day);
    }
}

TEST(Calendar, WeekdaysOfTheCentury)
{
    EXPECT_EQ(DATETIME_GetDayOfWeek(0, 1, 1), 6);
    EXPECT_EQ(DATETIME_GetDayOfWeek(0, 2, 29), 2);
    EXPECT_EQ(DATETIME_GetDayOfWeek(9, 5, 25), 1);
    EXPECT_EQ(DATETIME_GetDayOfWeek(26, 12, 13), 7);
    // Year 99 is 2099, whose last day is a Thursday; the two digits never mean 1999.
    EXPECT_EQ(DATETIME_GetDayOfWeek(99, 12, 31), 4);
}

}  // namespace
