// The controller's clock, its one-second tick handlers and the calendar routines.
#include "core/datetime.h"

#include "core/rtc.h"
#include "core/rti.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable.h"
#include "hal/hal.h"

// Keeps the date and time by counting seconds on from what the real-time clock gave at start.
// DATETIME_RtiTick only gathers milliseconds and credits whole seconds; DATETIME_Run later applies
// one credited second and calls the tick handlers. Setting the date or time stores the new value,
// works out the summer-time flag from it and then writes the real-time clock. DATETIME_Init has to
// run before handlers are added, because it empties their table.
Date DATETIME_date;
TimeOfDay DATETIME_time;
TickHandler DATETIME_tick_handlers[DATETIME_TICK_HANDLER_COUNT];
uint8_t DATETIME_pending_seconds;
uint32_t DATETIME_milliseconds;

namespace {

constexpr uint8_t kThursday = 4;
constexpr uint8_t kSunday = 7;
// The last Sunday of a 31-day month falls on day 25 or later.
constexpr uint8_t kLastWeekStart = 25;
constexpr uint8_t kSummerTimeChangeHour = 2;
constexpr uint8_t kWinterTimeChangeHour = 3;
// An unset real-time clock reads a year before 2009; the clock then starts on 2009-05-25.
constexpr uint8_t kFirstValidYear = 9;
constexpr Date kUnsetClockDate{9, 5, 25, 0};
// 1999 ended in week 52; the two-digit year cannot name it.
constexpr uint8_t kLastWeekOf1999 = 52;

// The unused entry 0 lets the month number serve as the index and gives month 0 no days.
constexpr uint8_t kDaysInMonth[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool IsLastSunday(const Date& date)
{
    return date.weekday == kSunday && date.day >= kLastWeekStart;
}

// The date lies on or after the last Sunday of its (31-day) month.
bool IsOnOrAfterLastSunday(const Date& date)
{
    if (date.weekday == kSunday) {
        return date.day >= kLastWeekStart;
    }
    // The sum is the date of the coming Sunday; past 31 there is none left in the month. Wednesday
    // 28 gives 32, so the last Sunday is over, while Wednesday 27 gives 31 and it is still ahead.
    return date.day + kSunday - date.weekday > 31;
}

uint8_t SummerTimeOffset(const Date& date, const TimeOfDay& time)
{
    const bool before_change_hour = IsLastSunday(date) && time.hour < kSummerTimeChangeHour;
    const bool after_last_sunday = date.day >= kLastWeekStart && IsOnOrAfterLastSunday(date);
    switch (date.month) {
    case 3:
        return after_last_sunday && !before_change_hour;
    // From 02:00 on the last Sunday this gives 0, although hour 2 occurs twice that night. The
    // first pass keeps its 1 because plain counting does not work the flag out again.
    case 10:
        return !after_last_sunday || before_change_hour;
    default:
        return date.month >= 4 && date.month <= 9;
    }
}

// The hour just counted up on a last Sunday of March or October: the summer-time change.
void ApplySummerTimeChange()
{
    if (!IsLastSunday(DATETIME_date)) {
        return;
    }
    TimeOfDay changed = DATETIME_time;
    if (DATETIME_date.month == 3 && changed.hour == kSummerTimeChangeHour) {
        changed.hour = kSummerTimeChangeHour + 1;
    } else if (DATETIME_date.month == 10 && changed.hour == kWinterTimeChangeHour && variable.DATE_DST_OFFSET) {
        // The flag lets this happen once: at the first 03:00 it is 1, the clock goes back to 02:00
        // and DATETIME_SetTime clears it, so the second 03:00 stands.
        changed.hour = kWinterTimeChangeHour - 1;
    } else {
        return;
    }
    // Going through DATETIME_SetTime also updates the flag and carries the changed hour into the
    // real-time clock.
    DATETIME_SetTime(&changed);
}

// Day 0 is accepted and gives the number of days before the month, which DATETIME_CountSeconds
// relies on.
uint16_t DayOfYear(uint8_t year, uint8_t month, uint8_t day)
{
    uint16_t days = day;
    for (uint8_t earlier = 1; earlier < month; ++earlier) {
        days += DATETIME_DaysInMonth(year, earlier);
    }
    return days;
}

// Tries the next day, then the first of the next month, then 1 January; December falls through
// because month 13 is not a correct date.
Date NextDay(Date date)
{
    if (DATETIME_IsDateCorrect(date.year, date.month, date.day + 1)) {
        ++date.day;
    } else if (DATETIME_IsDateCorrect(date.year, date.month + 1, 1)) {
        ++date.month;
        date.day = 1;
    } else {
        ++date.year;
        date.month = 1;
        date.day = 1;
    }
    return date;
}

Date PreviousDay(Date date)
{
    if (date.day >= 2) {
        --date.day;
        return date;
    }
    if (date.month <= 1) {
        date.month = 12;
        --date.year;
    } else {
        --date.month;
    }
    // The length is looked up after month and year have moved, so 1 March 2024 goes back to 29
    // February.
    date.day = DATETIME_DaysInMonth(date.year, date.month);
    return date;
}

uint32_t SecondsOfDay(const TimeOfDay& time)
{
    return time.hour * 3600u + time.minute * 60u + time.second;
}

// Year, month and day are packed from high to low, so comparing keys compares dates; 2024-03-15
// becomes 0x18030F. The weekday stays out of it.
uint32_t DateKey(const Date& date)
{
    return static_cast<uint32_t>(date.year) << 16 | date.month << 8 | date.day;
}

unsigned MinuteOfDay(const TimeOfDay& time)
{
    return time.hour * 60u + time.minute;
}

}  // namespace

void DATETIME_Init()
{
    RTC_Init();
    DATETIME_ReadClock();
    if (DATETIME_date.year < kFirstValidYear) {
        Date start = kUnsetClockDate;
        // The start constant carries weekday 0, so the real one is filled in before the date is
        // stored and written to the real-time clock.
        start.weekday = DATETIME_GetDayOfWeek(start.year, start.month, start.day);
        DATETIME_SetDate(&start);
    }
    DATETIME_UpdateDstOffset();
    for (TickHandler& slot : DATETIME_tick_handlers) {
        slot = nullptr;
    }
    RTI_AddHandler(DATETIME_RtiTick);
    DATETIME_pending_seconds = 0;
}

void DATETIME_Run()
{
    if (DATETIME_pending_seconds == 0) {
        return;
    }
    // The clock moves first, so the handlers see the new time. A backlog of three seconds takes
    // three calls, each with its own round of handlers.
    DATETIME_AdvanceSecond();
    DATETIME_CallTickHandlers();
    --DATETIME_pending_seconds;
}

void DATETIME_RtiTick()
{
    DATETIME_milliseconds += RTI_GetTickPeriod();
    if (RTI_TakeSecond(DATETIME_milliseconds)) {
        ++DATETIME_pending_seconds;
    }
}

void DATETIME_AdvanceSecond()
{
    TimeOfDay& time = DATETIME_time;
    if (++time.second < 60) {
        return;
    }
    time.second = 0;
    if (++time.minute < 60) {
        return;
    }
    time.minute = 0;
    if (++time.hour <= 23) {
        if (variable.DATE_DST_ENABLED) {
            ApplySummerTimeChange();
        }
        return;
    }
    time.hour = 0;
    // Taken from the old date, because DATETIME_AddDays leaves the weekday as it was; Sunday gives
    // 7 % 7 + 1 = 1, Monday.
    const uint8_t weekday = DATETIME_date.weekday % kSunday + 1;
    DATETIME_date = DATETIME_AddDays(DATETIME_date, 1);
    DATETIME_date.weekday = weekday;
}

// Takes the first free slot, so a slot freed earlier is reused and the calling order need not be
// the order of adding. A handler added twice is called twice per second.
void DATETIME_AddTickHandler(TickHandler handler)
{
    for (TickHandler& slot : DATETIME_tick_handlers) {
        if (slot == nullptr) {
            slot = handler;
            return;
        }
    }
    FW_MESSAGE("DATETIME_AddTickHandler overflow.");
}

void DATETIME_RemoveTickHandler(TickHandler handler)
{
    for (TickHandler& slot : DATETIME_tick_handlers) {
        if (slot == handler) {
            slot = nullptr;
            return;
        }
    }
    FW_MESSAGE("Attempt to remove nonexisting tick handler.");
}

void DATETIME_CallTickHandlers()
{
    // Each slot is read when its turn comes, so a handler may remove itself, and one added to a
    // later slot already runs in this round.
    for (TickHandler handler : DATETIME_tick_handlers) {
        if (handler != nullptr) {
            handler();
        }
    }
}

void DATETIME_GetTime(TimeOfDay* time)
{
    *time = DATETIME_time;
}

void DATETIME_SetTime(const TimeOfDay* time)
{
    DATETIME_time = *time;
    // The flag is worked out from the stored date and time, so the new value has to be stored
    // before this call.
    DATETIME_UpdateDstOffset();
    RTC_SetTime(time);
}

void DATETIME_GetDate(Date* date)
{
    *date = DATETIME_date;
}

void DATETIME_SetDate(const Date* date)
{
    DATETIME_date = *date;
    DATETIME_UpdateDstOffset();
    RTC_SetDate(date);
}

// Leaves the summer-time flag alone; DATETIME_Init works it out afterwards, once an unset date has
// been replaced.
void DATETIME_ReadClock()
{
    RTC_GetDate(&DATETIME_date.year, &DATETIME_date.month, &DATETIME_date.day, &DATETIME_date.weekday);
    RTC_GetTime(&DATETIME_time.hour, &DATETIME_time.minute, &DATETIME_time.second);
}

void DATETIME_UpdateDstOffset()
{
    variable.DATE_DST_OFFSET = SummerTimeOffset(DATETIME_date, DATETIME_time);
    // Every update goes through the variable-changed hook, changed or not, so the boards follow it.
    VARIABLE_HandleChange(ID_DATE_DST_OFFSET);
}

uint8_t DATETIME_DaysInMonth(uint8_t year, uint8_t month)
{
    if (month > 12) {
        return 0;
    }
    if (month == 2 && year % 4 == 0) {
        return 29;
    }
    return kDaysInMonth[month];
}

bool DATETIME_IsDateCorrect(uint8_t year, uint8_t month, uint8_t day)
{
    return year < 100 && month >= 1 && month <= 12 && day >= 1 && day <= DATETIME_DaysInMonth(year, month);
}

uint16_t DATETIME_MinuteOfDay()
{
    return static_cast<uint16_t>(variable.DATE_HOUR * 60 + variable.DATE_MIN);
}

bool DATETIME_IsTimeInIntervall(TimeOfDay time, TimeOfDay start, TimeOfDay stop)
{
    return MinuteOfDay(start) <= MinuteOfDay(time) && MinuteOfDay(time) < MinuteOfDay(stop);
}

bool DATETIME_IsDateInIntervall(Date date, Date start, Date stop)
{
    return DateKey(start) <= DateKey(date) && DateKey(date) <= DateKey(stop);
}

uint8_t DATETIME_GetDayOfWeek(uint8_t year, uint8_t month, uint8_t day)
{
    // -15 stands for -Y / 100 + Y / 400, which is constant from 1999 to 2099.
    const int a = (14 - month) / 12;
    // January and February count as months 11 and 12 of the year before, which puts the leap day
    // at the end of the counted year. For 2009-05-25, y is 2009 and m is 3: 25 + 2009 + 502 - 15 +
    // 7 = 2528, remainder 1, a Monday.
    const int y = 2000 + year - a;
    const int m = month + 12 * a - 2;
    const int weekday = (day + y + y / 4 - 15 + 31 * m / 12) % 7;
    return static_cast<uint8_t>(weekday == 0 ? kSunday : weekday);
}

uint8_t DATETIME_GetWeekNumber(uint8_t year, uint8_t month, uint8_t day)
{
    const int day_of_year = DayOfYear(year, month, day);
    const uint8_t first_weekday = DATETIME_GetDayOfWeek(year, 1, 1);
    // Days of the year's first Monday-to-Sunday week that fall in the year.
    const int first_week_days = 8 - first_weekday;
    // Adding 6 rounds up, so a week just begun counts. Days within the first, possibly partial,
    // week give 0 here.
    int week = day_of_year > first_week_days ? (day_of_year - first_week_days + 6) / 7 : 0;
    // The first week belongs to this year only when at least four of its days, and so its
    // Thursday, fall in it.
    if (first_week_days >= 4) {
        ++week;
    }
    // A year has a week 53 only if it starts or ends on a Thursday. 2024-12-30 comes out as 53,
    // but 2024 runs from Monday to Tuesday, so it is week 1 of 2025.
    if (week > 52 && first_weekday != kThursday && DATETIME_GetDayOfWeek(year, 12, 31) != kThursday) {
        week = 1;
    }
    if (week == 0) {
        // Days before week 1 take the number of the previous year's last week: 2021-01-03 gives 0
        // here and then 53 from 2020-12-31.
        return year == 0 ? kLastWeekOf1999 : DATETIME_GetWeekNumber(year - 1, 12, 31);
    }
    return static_cast<uint8_t>(week);
}

uint32_t DATETIME_CountSeconds(Date date, TimeOfDay time)
{
    // Every full year since 2000 divisible by 4 (2000 included) is a leap year.
    uint32_t days = 365u * date.year + (date.year + 3u) / 4u;
    days += DayOfYear(date.year, date.month, 0);
    // Day 0 counts like day 1; without the test the unsigned subtraction would wrap.
    if (date.day > 0) {
        days += date.day - 1u;
    }
    // The last second of 2099 stays below 36525 * 86400 = 3155760000, which fits 32 bits.
    return days * 86400u + SecondsOfDay(time);
}

// At most one of the two loops runs, depending on the sign, and its time grows with the number of
// days.
Date DATETIME_AddDays(Date date, int16_t days)
{
    for (int16_t step = 0; step < days; ++step) {
        date = NextDay(date);
    }
    for (int16_t step = 0; step > days; --step) {
        date = PreviousDay(date);
    }
    return date;
}
