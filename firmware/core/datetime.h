// The controller's clock and calendar: the date and time of day, counted on by the
// millisecond tick, the optional summer-time rule, the table of one-second tick handlers
// that drives timers, alerts and the other second-based modules, and the calendar routines.
#pragma once

#include <cstdint>

// A date in the 2000s: year 0..99 stands for 2000 + year; weekday 1 Monday .. 7 Sunday.
struct Date {
    uint8_t year;
    uint8_t month;
    uint8_t day;
    uint8_t weekday;

    bool operator==(const Date&) const = default;
};

struct TimeOfDay {
    uint8_t hour;
    uint8_t minute;
    uint8_t second;

    bool operator==(const TimeOfDay&) const = default;
};

using TickHandler = void (*)();

constexpr uint8_t DATETIME_TICK_HANDLER_COUNT = 15;

extern Date DATETIME_date;
extern TimeOfDay DATETIME_time;
extern TickHandler DATETIME_tick_handlers[DATETIME_TICK_HANDLER_COUNT];
// Seconds credited by the millisecond tick and not yet applied by DATETIME_Run.
extern uint8_t DATETIME_pending_seconds;
// Controller milliseconds towards the next second; power-up keeps it.
extern uint32_t DATETIME_milliseconds;

// Reads the real-time clock (an unset one gives 2009-05-25), empties the tick-handler table
// and registers the clock's millisecond tick.
void DATETIME_Init();
// Applies one pending second, if any, and calls the tick handlers for it.
void DATETIME_Run();
void DATETIME_RtiTick();
// One second on, with midnight and the summer-time changes.
void DATETIME_AdvanceSecond();

// A full table reports "DATETIME_AddTickHandler overflow." and registers nothing.
void DATETIME_AddTickHandler(TickHandler handler);
// Empties the first slot holding the handler; reports a handler that is not there.
void DATETIME_RemoveTickHandler(TickHandler handler);
void DATETIME_CallTickHandlers();

void DATETIME_GetTime(TimeOfDay* time);
void DATETIME_SetTime(const TimeOfDay* time);
void DATETIME_GetDate(Date* date);
void DATETIME_SetDate(const Date* date);
void DATETIME_ReadClock();
// DATE_DST_OFFSET from the current date and time: 1 while summer time is in force.
void DATETIME_UpdateDstOffset();

// 0 for a month outside 1..12; February has 29 days when the year is divisible by 4.
uint8_t DATETIME_DaysInMonth(uint8_t year, uint8_t month);
bool DATETIME_IsDateCorrect(uint8_t year, uint8_t month, uint8_t day);
// The minute of the day the controller's variables show, 0 .. DATETIME_MINUTES_PER_DAY - 1.
constexpr uint16_t DATETIME_MINUTES_PER_DAY = 24 * 60;
uint16_t DATETIME_MinuteOfDay();
// Hour and minute only: start <= time < stop, so a window across midnight is never true.
bool DATETIME_IsTimeInIntervall(TimeOfDay time, TimeOfDay start, TimeOfDay stop);
// Year, month and day only: start <= date <= stop.
bool DATETIME_IsDateInIntervall(Date date, Date start, Date stop);
uint8_t DATETIME_GetDayOfWeek(uint8_t year, uint8_t month, uint8_t day);
// The ISO 8601 week number.
uint8_t DATETIME_GetWeekNumber(uint8_t year, uint8_t month, uint8_t day);
// Seconds since 2000-01-01 00:00:00.
uint32_t DATETIME_CountSeconds(Date date, TimeOfDay time);
// The date moved by a number of days; the weekday byte is carried over unchanged.
Date DATETIME_AddDays(Date date, int16_t days);
