// Checks of the calendar routines: seconds since 2000, date validity, weekday, date and
// time-of-day intervals, week numbers and month lengths.
#include <string>
#include <utility>

#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "core/datetime.h"

namespace {

// The expected values are whole days times 86400 s, chosen so that a leap day falls inside or
// outside the counted span.
class TimeTime_CountSeconds_1Test : public Test {
public:
    TimeTime_CountSeconds_1Test() : Test("Time_CountSeconds_1Test") {}
    void Execute(TestResult& result) override
    {
        const TimeOfDay time{0, 0, 0};
        // The last field stays 1 in all five cases, so the expected differences come from year and
        // month alone.
        Date date{0, 1, 1, 1};
        CHECK_EQUAL(DATETIME_CountSeconds(date, time), 0);
        date.year = 1;
        // 2000 was a leap year: 366 × 86400 = 31622400. The next year adds only 365 days, which
        // gives 63158400.
        CHECK_EQUAL(DATETIME_CountSeconds(date, time), 31622400);
        date.year = 2;
        CHECK_EQUAL(DATETIME_CountSeconds(date, time), 63158400);
        date = Date{0, 3, 1, 1};
        // 1 March 2000 comes after 31 + 29 = 60 days, or 5184000 s. In 2001 it is 366 + 31 + 28 =
        // 425 days, or 36720000 s.
        CHECK_EQUAL(DATETIME_CountSeconds(date, time), 5184000);
        date.year = 1;
        CHECK_EQUAL(DATETIME_CountSeconds(date, time), 36720000);
    }
};

// 2006 is not a leap year, so 29 February has to be rejected although the day would be valid in
// 2008.
class TimeTime_IsDateCorrect_2Test : public Test {
public:
    TimeTime_IsDateCorrect_2Test() : Test("Time_IsDateCorrect_2Test") {}
    void Execute(TestResult& result) override { CHECK(!DATETIME_IsDateCorrect(6, 2, 29)); }
};

class TimeTime_IsDateCorrect_1Test : public Test {
public:
    TimeTime_IsDateCorrect_1Test() : Test("Time_IsDateCorrect_1Test") {}
    void Execute(TestResult& result) override { CHECK(DATETIME_IsDateCorrect(6, 10, 5)); }
};

// 5 October 2006 was a Thursday, which is 4 when Monday counts as 1.
class TimeTime_GetDayOfWeek_1Test : public Test {
public:
    TimeTime_GetDayOfWeek_1Test() : Test("Time_GetDayOfWeek_1Test") {}
    void Execute(TestResult& result) override { CHECK_EQUAL(DATETIME_GetDayOfWeek(6, 10, 5), 4); }
};

// A date or time of day under test and its interval, as (month, day) or (hour, minute).
struct IntervalCase {
    const char* name;
    uint8_t at[2];
    uint8_t start[2];
    uint8_t stop[2];
    bool inside;
};

// The rows fix the interval as closed at both ends: 3 and 5 February are inside, 4 March is
// outside. The aliases further down pick rows by index, so reordering them would attach a check to
// another case.
constexpr IntervalCase kDateIntervals[] = {
    {"Time_IsDateInIntervall_4Test", {3, 4}, {2, 3}, {2, 5}, false},
    {"Time_IsDateInIntervall_3Test", {2, 5}, {2, 3}, {2, 5}, true},
    {"Time_IsDateInIntervall_2Test", {2, 3}, {2, 3}, {2, 5}, true},
    {"Time_IsDateInIntervall_1Test", {2, 4}, {2, 3}, {2, 5}, true},
};

// Unlike the dates, times of day use a half-open interval: 05:30 as the start is inside, while
// 22:00 as the stop is already outside.
constexpr IntervalCase kTimeIntervals[] = {
    {"Time_IsTimeInIntervall_After_2Test", {22, 0}, {5, 30}, {22, 0}, false},
    {"Time_IsTimeInIntervall_After_1Test", {22, 54}, {5, 30}, {22, 0}, false},
    {"Time_IsTimeInIntervall_Inbetween_3Test", {5, 30}, {5, 30}, {22, 0}, true},
    {"Time_IsTimeInIntervall_InBetween_2Test", {5, 58}, {2, 30}, {22, 0}, true},
    {"Time_IsTimeInIntervall_Inbetween_1Test", {3, 21}, {3, 20}, {3, 22}, true},
    {"Time_IsTimeInIntervall_BeforeTest", {3, 22}, {5, 30}, {22, 0}, false},
};

// The date-interval routine on dates that take the clock's year and weekday.
struct DateInterval {
    static constexpr const IntervalCase* rows = kDateIntervals;
    // This text is what a result shows and is written by hand, so it has to be kept in step with
    // the call in Inside.
    static constexpr const wchar_t* condition = L"DATETIME_IsDateInIntervall(time, start_time, stop_time)";

    static Date FromClock(const uint8_t month_day[2])
    {
        Date date;
        // The clock fills the whole date first and the case then overwrites month and day. The
        // dates of a case thus share a year, and the comparison turns on month and day.
        DATETIME_GetDate(&date);
        date.month = month_day[0];
        date.day = month_day[1];
        return date;
    }
    static bool Inside(Date time, Date start_time, Date stop_time)
    {
        return DATETIME_IsDateInIntervall(time, start_time, stop_time);
    }
};

// The time-of-day interval routine on times that take the clock's second.
struct TimeInterval {
    static constexpr const IntervalCase* rows = kTimeIntervals;
    static constexpr const wchar_t* condition = L"DATETIME_IsTimeInIntervall(time, start_time, stop_time)";

    static TimeOfDay FromClock(const uint8_t hour_minute[2])
    {
        TimeOfDay time;
        // As with the dates, the clock supplies what the table does not hold, here the second,
        // before hour and minute are overwritten.
        DATETIME_GetTime(&time);
        time.hour = hour_minute[0];
        time.minute = hour_minute[1];
        return time;
    }
    static bool Inside(TimeOfDay time, TimeOfDay start_time, TimeOfDay stop_time)
    {
        return DATETIME_IsTimeInIntervall(time, start_time, stop_time);
    }
};

// One interval case; the condition reads "!..." where the case lies outside.
template <class Interval, int Row>
class IntervalCheck : public Test {
public:
    // Interval supplies the table, the conversion and the routine, so one template serves dates
    // and times alike. Row must be a valid index of that table.
    IntervalCheck() : Test(Interval::rows[Row].name) {}
    void Execute(TestResult& result) override
    {
        const IntervalCase& row = Interval::rows[Row];
        const bool inside =
            Interval::Inside(Interval::FromClock(row.at), Interval::FromClock(row.start), Interval::FromClock(row.stop));
        // The right-hand side is made a std::wstring first, because two plain character pointers
        // cannot be added. For row 0 of the dates the text begins with
        // "!DATETIME_IsDateInIntervall".
        const std::wstring condition = (row.inside ? L"" : L"!") + std::wstring(Interval::condition);
        CheckCondition(condition, inside == row.inside, result, __FILE__, __LINE__);
    }
};

struct WeekNumberCase {
    uint8_t year;
    uint8_t month;
    uint8_t day;
    int week;
};

// Checks 1 to 7: the turn of the year both ways and the first weeks of 2006.
constexpr WeekNumberCase kWeekNumbers[] = {
    {6, 1, 1, 52}, {6, 1, 2, 1}, {6, 1, 8, 1}, {6, 1, 9, 2}, {6, 4, 12, 15}, {6, 12, 31, 52}, {7, 12, 31, 1},
};

// TimeDATETIME_GetWeekNumber<N>Test, N from 1 to 7.
template <int Number>
class TimeDATETIME_GetWeekNumberTest : public Test {
public:
    TimeDATETIME_GetWeekNumberTest() : Test("DATETIME_GetWeekNumber" + std::to_string(Number) + "Test") {}
    void Execute(TestResult& result) override
    {
        // Number counts from 1 and the table from 0. Check 1 reads 1 January 2006, a Sunday that
        // still belongs to week 52 of 2005; check 7 reads 31 December 2007, a Monday that already
        // belongs to week 1 of 2008.
        const WeekNumberCase& row = kWeekNumbers[Number - 1];
        CHECK_EQUAL(DATETIME_GetWeekNumber(row.year, row.month, row.day), row.week);
    }
};

// TimeDATETIME_DaysInMonth<N>Test: N from 1 to 12 goes through 2001, 13 to 24 through the
// leap year 2008.
constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// One number encodes both year and month. 2 gives February 2001 with 28 days; 14 gives year 8 and
// (14 - 1) % 12 + 1 = 2, February 2008 with 29 days.
template <int Number>
class TimeDATETIME_DaysInMonthTest : public Test {
public:
    TimeDATETIME_DaysInMonthTest() : Test("DATETIME_DaysInMonth" + std::to_string(Number) + "Test") {}
    void Execute(TestResult& result) override
    {
        const bool leap_year = Number > 12;
        const uint8_t year = leap_year ? 8 : 1;
        // Subtracting 1 before the remainder keeps December at 12 and turns 13 into January; 12 %
        // 12 alone would give month 0.
        const uint8_t month = (Number - 1) % 12 + 1;
        const int expected = month == 2 && leap_year ? 29 : kMonthLengths[month - 1];
        CHECK_EQUAL(DATETIME_DaysInMonth(year, month), expected);
    }
};

using TimeTime_IsDateInIntervall_4Test = IntervalCheck<DateInterval, 0>;
using TimeTime_IsDateInIntervall_3Test = IntervalCheck<DateInterval, 1>;
using TimeTime_IsDateInIntervall_2Test = IntervalCheck<DateInterval, 2>;
using TimeTime_IsDateInIntervall_1Test = IntervalCheck<DateInterval, 3>;
using TimeTime_IsTimeInIntervall_After_2Test = IntervalCheck<TimeInterval, 0>;
using TimeTime_IsTimeInIntervall_After_1Test = IntervalCheck<TimeInterval, 1>;
using TimeTime_IsTimeInIntervall_Inbetween_3Test = IntervalCheck<TimeInterval, 2>;
using TimeTime_IsTimeInIntervall_InBetween_2Test = IntervalCheck<TimeInterval, 3>;
using TimeTime_IsTimeInIntervall_Inbetween_1Test = IntervalCheck<TimeInterval, 4>;
using TimeTime_IsTimeInIntervall_BeforeTest = IntervalCheck<TimeInterval, 5>;

// The checks of a numbered family, numbers 1 to Count in construction order.
template <template <int> class Check, int... Index>
CheckSet<Check<Index + 1>...> NumberedFamily(std::integer_sequence<int, Index...>);
// NumberedFamily needs no body, as decltype only asks for its return type. With a Count of 7 the
// sequence 0 to 6 becomes CheckSet<Check<1>, ..., Check<7>>.
template <template <int> class Check, int Count>
using FamilySet = decltype(NumberedFamily<Check>(std::make_integer_sequence<int, Count>{}));

CheckSet<TimeTime_CountSeconds_1Test, TimeTime_IsDateCorrect_2Test, TimeTime_IsDateCorrect_1Test,
         TimeTime_GetDayOfWeek_1Test, TimeTime_IsDateInIntervall_4Test, TimeTime_IsDateInIntervall_3Test,
         TimeTime_IsDateInIntervall_2Test, TimeTime_IsDateInIntervall_1Test,
         TimeTime_IsTimeInIntervall_After_2Test, TimeTime_IsTimeInIntervall_After_1Test,
         TimeTime_IsTimeInIntervall_Inbetween_3Test, TimeTime_IsTimeInIntervall_InBetween_2Test,
         TimeTime_IsTimeInIntervall_Inbetween_1Test, TimeTime_IsTimeInIntervall_BeforeTest>
    checks;
// The count has to agree with the number of rows in kWeekNumbers, because each check reads row
// Number - 1.
FamilySet<TimeDATETIME_GetWeekNumberTest, 7> week_number_checks;
// Twelve months for each of the two years.
FamilySet<TimeDATETIME_DaysInMonthTest, 24> days_in_month_checks;

}  // namespace

void Test_DateTime_Init()
{
    checks.Construct();
    week_number_checks.Construct();
    days_in_month_checks.Construct();
}

// Destroys the sets in the reverse of the order in which Test_DateTime_Init constructs them.
void Test_DateTime_Exit()
{
    days_in_month_checks.Destroy();
    week_number_checks.Destroy();
    checks.Destroy();
}
