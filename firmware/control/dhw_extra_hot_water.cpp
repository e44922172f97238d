// Extra hot water: the timed boost XDHW_TIME, counted down in whole hours, and the weekly peak
// heating that heats the tank in a window of the day and keeps it hot for a while, retrying on
// the next day's window when the window ends first.
#include <cstdint>

#include "control/dhw.h"
#include "core/common.h"
#include "core/datetime.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable.h"
#include "core/timer.h"

uint8_t DHW_previous_xdhw_time = 0;
uint32_t DHW_completed_window = DHW_NO_WINDOW;

namespace {

constexpr int16_t kRestartBelowStop = 50;  // 5.0 K
constexpr uint32_t kSecondsPerHour = 3600;
// XDHW_WEEKPROGRAM_DAY.
constexpr uint8_t kProgramOff = 0;
constexpr uint8_t kEveryDay = 8;
// The week program's times are in tenths of an hour.
constexpr uint16_t kMinutesPerTenthHour = 6;
constexpr uint32_t kSecondsPerTenthHour = 360;

// The week program's window in minutes of the day: both ends belong to it, and it runs across
// midnight when it ends before it starts.
struct Window {
    uint16_t start;
    uint16_t end;

    bool Contains(uint16_t minute) const
    {
        return start < end ? start <= minute && minute <= end : minute >= start || minute <= end;
    }
};

Window ProgramWindow()
{
    const uint16_t start = static_cast<uint16_t>(variable.XDHW_WEEKPROGRAM_HOUR * 60);
    const uint32_t length = variable.XDHW_WEEKPROGRAM_MAX_TIME * kMinutesPerTenthHour;
    return {start, static_cast<uint16_t>((start + length) % DATETIME_MINUTES_PER_DAY)};
}

// The day the window holding this minute opened: the day before, past the midnight that a
// window runs across.
Date OpeningDay(const Window& window, uint16_t minute)
{
    const Date today{variable.DATE_YEAR, variable.DATE_MONTH, variable.DATE_DAY, variable.DATE_DAY_OF_WEEK};
    if (minute >= window.start) {
        return today;
    }
    Date yesterday = DATETIME_AddDays(today, -1);
    yesterday.weekday = static_cast<uint8_t>(today.weekday > 1 ? today.weekday - 1 : 7);
    return yesterday;
}

// The program heats in the windows opened on its day (or every day) of every n-th week.
bool IsProgrammed(const Date& day)
{
    const uint8_t programmed = variable.XDHW_WEEKPROGRAM_DAY;
    return (programmed == kEveryDay || day.weekday == programmed)
        && DATETIME_GetWeekNumber(day.year, day.month, day.day) % variable.XDHW_WEEKPROGRAM_WEEK == 0;
}

// Inside the window: heating until the tank has reached the stop temperature, then warm keeping
// for the program's duration, which completes the window's cycle.
void HeatAndKeepWarm(uint32_t window_opened)
{
    constexpr uint8_t warm_keeping = TIMER_XDHW_WEEKPROGRAM_WARM_KEEPING;
    TIMER_SetInterval(warm_keeping, variable.XDHW_WEEKPROGRAM_DURATION_TIME * kSecondsPerTenthHour);
    if (TIMER_IsDone(warm_keeping)) {
        DHW_completed_window = window_opened;
    }
    if (DHW_completed_window == window_opened) {
        variable.XDHW_WEEKPROGRAM_REQUEST = 0;
        variable.XDHW_WEEKPROGRAM_FAILED = 0;
        return;
    }
    if (!TIMER_IsRunning(warm_keeping) && variable.SENSORS_E41_T3_STATUS
        && variable.SENSORS_E41_T3_TEMP >= variable.XDHW_WEEKPROGRAM_STOP_TEMP) {
        TIMER_Start(warm_keeping);
    }
    variable.XDHW_WEEKPROGRAM_REQUEST = 1;
}

void SetXdhwTime(uint32_t hours)
{
    variable.XDHW_TIME = static_cast<uint8_t>(hours);
    VARIABLE_HandleChange(ID_XDHW_TIME);
}

// The boost shows the whole hours left plus one, and only ever less; it ends with its timer.
void CountDownXdhwTime()
{
    if (!TIMER_IsRunning(TIMER_XDHW)) {
        if (variable.XDHW_TIME != 0) {
            SetXdhwTime(0);
        }
        return;
    }
    const uint32_t hours = TIMER_GetTimeRemaining(TIMER_XDHW) / kSecondsPerHour + 1;
    if (hours < variable.XDHW_TIME) {
        SetXdhwTime(hours);
    }
}

// XDHW_REQUEST against the stop temperature of the boost and of the week program, with a
// restart 5.0 K below each. While both run it ends once the tank has reached each one's stop: the
// lower stop alone would end it above the other's restart, and it would start and end every pass.
void UpdateXdhwRequest()
{
    const int32_t t3 = variable.SENSORS_E41_T3_TEMP;
    const int32_t boost_stop = variable.XDHW_STOP_TEMP;
    const int32_t week_stop = variable.XDHW_WEEKPROGRAM_STOP_TEMP;
    const bool boost = TIMER_IsRunning(TIMER_XDHW);
    const bool week = variable.XDHW_WEEKPROGRAM_REQUEST;
    if ((boost && t3 <= boost_stop - kRestartBelowStop) || (week && t3 <= week_stop - kRestartBelowStop)) {
        variable.XDHW_REQUEST = 1;
    } else if ((!boost || t3 >= boost_stop) && (!week || t3 >= week_stop)) {
        variable.XDHW_REQUEST = 0;
    }
}

}  // namespace

bool DHW_IsXdhwActive()
{
    return TIMER_IsRunning(TIMER_XDHW) || variable.XDHW_WEEKPROGRAM_REQUEST;
}

void DHW_UpdateExtraHotWater()
{
    const uint8_t week_request_before = variable.XDHW_WEEKPROGRAM_REQUEST;
    DHW_UpdateXdhwWeekProgram();
    if (!week_request_before && variable.XDHW_WEEKPROGRAM_REQUEST
        && variable.SENSORS_E41_T3_TEMP < variable.XDHW_WEEKPROGRAM_STOP_TEMP) {
        variable.XDHW_REQUEST = 1;
    }
    if (variable.XDHW_TIME != DHW_previous_xdhw_time) {
        TIMER_SetInterval(TIMER_XDHW, C_hmsTos(variable.XDHW_TIME, 0, 0));
        TIMER_Start(TIMER_XDHW);
        if (DHW_previous_xdhw_time == 0 && variable.SENSORS_E41_T3_TEMP < variable.XDHW_STOP_TEMP) {
            variable.XDHW_REQUEST = 1;
        }
    }
    CountDownXdhwTime();
    UpdateXdhwRequest();
    DHW_previous_xdhw_time = variable.XDHW_TIME;
}

void DHW_UpdateXdhwWeekProgram()
{
    // A week interval of 0 (only a service write can store one) switches the program off too.
    if (variable.XDHW_WEEKPROGRAM_DAY == kProgramOff || variable.XDHW_WEEKPROGRAM_WEEK == 0) {
        variable.XDHW_WEEKPROGRAM_REQUEST = 0;
        variable.XDHW_WEEKPROGRAM_FAILED = 0;
        return;
    }
    const Window window = ProgramWindow();
    const uint16_t now = DATETIME_MinuteOfDay();
    // A pending request or failure keeps the window in force on any day.
    const bool pending = variable.XDHW_WEEKPROGRAM_REQUEST || variable.XDHW_WEEKPROGRAM_FAILED;
    if (window.Contains(now)) {
        const Date opened = OpeningDay(window, now);
        if (pending || IsProgrammed(opened)) {
            HeatAndKeepWarm(DATETIME_CountSeconds(opened, TimeOfDay{variable.XDHW_WEEKPROGRAM_HOUR, 0, 0}));
            return;
        }
    } else if (variable.XDHW_WEEKPROGRAM_REQUEST && !variable.SCREED_DRYING_ACTIVATED) {
        variable.XDHW_WEEKPROGRAM_FAILED = 1;
    }
    variable.XDHW_WEEKPROGRAM_REQUEST = 0;
    TIMER_Stop(TIMER_XDHW_WEEKPROGRAM_WARM_KEEPING);
}
