// Holiday window, room program state, heating season and attenuated room temperature.
#include "IOB_Calendar.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <tuple>

#include "core/datetime.h"
#include "core/weekprogram.h"

using namespace IOB2741;

namespace {

// Program modes: by the time program, always comfort, always lowered.
constexpr int16_t PROGRAM_MODE_TIMED = 0;
constexpr int16_t PROGRAM_MODE_COMFORT = 1;
constexpr int16_t PROGRAM_MODE_LOWERED = 2;

// Time programs: none, program set 1 or 2, then the built-in ones.
constexpr int16_t FIRST_PROGRAM_SET = 1;
constexpr int16_t LAST_PROGRAM_SET = 2;

enum SeasonMode : int16_t { SEASON_ALWAYS, SEASON_BY_OUTDOOR_TEMP, SEASON_FROM_CONTROLLER_FLAG };

// Reads three consecutive registers as year, month and day. Each must fit a byte before the cast,
// because a month of 257 would otherwise wrap to 1. On false the caller must not use `date`.
bool ReadDate(IOB_Regulator& r, uint16_t first, Date& date)
{
    const int16_t year = r.R(first);
    const int16_t month = r.R(first + 1);
    const int16_t day = r.R(first + 2);
    const auto isByte = [](int16_t value) { return value >= 0 && value <= 0xFF; };
    if (!isByte(year) || !isByte(month) || !isByte(day)) {
        return false;
    }
    date = Date{static_cast<uint8_t>(year), static_cast<uint8_t>(month), static_cast<uint8_t>(day), 0};
    return DATETIME_IsDateCorrect(date.year, date.month, date.day);
}

bool IsAfter(const Date& date, const Date& other)
{
    return std::tie(date.year, date.month, date.day) > std::tie(other.year, other.month, other.day);
}

// The holiday runs from the day after its start to the day before its stop; once past it, it is off.
void HolidayWindow(IOB_Regulator& r)
{
    Date start{};
    Date stop{};
    // A zero in the first register of either date counts as no date set. HOLIDAY_ON is left alone
    // here, so the holiday can still start once valid dates arrive.
    if (r.R(HOLIDAY_START) == 0 || r.R(HOLIDAY_STOP) == 0 || !ReadDate(r, HOLIDAY_START, start) ||
        !ReadDate(r, HOLIDAY_STOP, stop)) {
        r.R(HOLIDAY_ACTIVE) = 0;
        return;
    }
    const Date today{static_cast<uint8_t>(r.R(CLOCK_YEAR)), static_cast<uint8_t>(r.R(CLOCK_MONTH)),
                     static_cast<uint8_t>(r.R(CLOCK_DAY)), 0};
    // Both stored dates lie outside the holiday: start on the 10th and stop on the 15th give the
    // 11th to the 14th.
    const Date first = DATETIME_AddDays(start, 1);
    const Date last = DATETIME_AddDays(stop, -1);
    if (DATETIME_IsDateInIntervall(today, first, last)) {
        r.R(HOLIDAY_ACTIVE) = 1;
        return;
    }
    r.R(HOLIDAY_ACTIVE) = 0;
    // Before the first day the request stays on and waits. Past the last day it is cleared, and
    // IOB_CalendarStep skips the window until HOLIDAY_ON is set again.
    if (IsAfter(today, last)) {
        r.R(HOLIDAY_ON) = 0;
    }
}

// The state of the chosen time program now: a program set from the registers, or a built-in
// program (the controller's own); 0 for none, or while the clock's weekday is not a day.
int16_t TimeProgramState(IOB_Regulator& r)
{
    const int16_t program = r.R(TIMEPROGRAM);
    std::array<timeprogram_ref, TIMEPROGRAM_DAYS> programSet{};
    const timeprogram_ref* days = nullptr;
    if (program >= FIRST_PROGRAM_SET && program <= LAST_PROGRAM_SET) {
        for (int day = 0; day < TIMEPROGRAM_DAYS; ++day) {
            // The day's register is read in place as a window, not copied, so its byte order must
            // match timeprogram_window.
            programSet[day] = reinterpret_cast<const timeprogram_window*>(&r.R(DAY_PROGRAMS + day));
        }
        days = programSet.data();
    } else if (program >= TIMEPROGRAM_FIRST_PRESET && program < TIMEPROGRAM_FIRST_PRESET + TIMEPROGRAM_PRESET_COUNT) {
        days = TIMEPROGRAM_GetPreset(static_cast<uint8_t>(program));
    }
    const int16_t weekday = r.R(CLOCK_WEEKDAY);
    if (days == nullptr || weekday < 1 || weekday > TIMEPROGRAM_DAYS) {
        return 0;
    }
    const TimeOfDay now{static_cast<uint8_t>(r.R(CLOCK_HOUR)), static_cast<uint8_t>(r.R(CLOCK_MINUTE)), 0};
    return TIMEPROGRAM_IsActive(days, now, static_cast<uint8_t>(weekday));
}

// State 1 means lowered, 0 not lowered. A mode other than these three leaves the state of the last
// step in place.
void SetProgramState(IOB_Regulator& r)
{
    switch (r.R(PROGRAM_MODE)) {
    case PROGRAM_MODE_TIMED:
        r.R(TIMEPROGRAM_STATE) = TimeProgramState(r);
        break;
    case PROGRAM_MODE_COMFORT:
        r.R(TIMEPROGRAM_STATE) = 0;
        break;
    case PROGRAM_MODE_LOWERED:
        r.R(TIMEPROGRAM_STATE) = 1;
        break;
    default:
        break;
    }
}

}  // namespace

void IOB_CalendarStep(IOB_Regulator& r)
{
    if (r.R(HOLIDAY_ON) != 0) {
        HolidayWindow(r);
    } else {
        r.R(HOLIDAY_ACTIVE) = 0;
    }
    // Read again because HolidayWindow may have changed both registers. While the holiday is
    // active the program state keeps its last value.
    if (r.R(HOLIDAY_ON) == 0 || r.R(HOLIDAY_ACTIVE) == 0) {
        SetProgramState(r);
    }
}

void IOB_HeatingSeason(IOB_Regulator& r)
{
    const int32_t startDelay = r.R(SEASON_START_DELAY_TIME) * 60;
    const int32_t stopDelay = r.R(SEASON_STOP_DELAY_TIME) * 60;
    int32_t& start = r.MinuteTimer[IOB_Regulator::SEASON_START];
    int32_t& stop = r.MinuteTimer[IOB_Regulator::SEASON_STOP];
    const int outdoor = r.R(OUTDOOR_TEMP);
    switch (r.R(SEASON_MODE)) {
    case SEASON_ALWAYS:
        r.R(HEATING_SEASON) = 1;
        start = startDelay;
        stop = stopDelay;
        break;
    case SEASON_BY_OUTDOOR_TEMP: {
        // The setting is in whole degrees, the outdoor register in tenths: 17 becomes 170. In
        // season, a reading at or below 170 restarts the stop delay; out of season, one at or
        // above it restarts the start delay.
        const int delayedLimit = r.R(SEASON_DELAYED_TEMP) * 10;
        if (r.R(HEATING_SEASON) != 0) {
            start = startDelay;
            if (outdoor <= delayedLimit) {
                stop = stopDelay;
            }
        } else {
            stop = stopDelay;
            if (outdoor >= delayedLimit) {
                start = startDelay;
            }
        }
        // The immediate limit skips the start delay. The start is tested first, so it wins if the
        // stop delay has run out too.
        if (IOB_RunOut(start) || outdoor <= r.R(SEASON_IMMEDIATE_TEMP) * 10) {
            r.R(HEATING_SEASON) = 1;
        } else if (IOB_RunOut(stop)) {
            r.R(HEATING_SEASON) = 0;
        }
        break;
    }
    case SEASON_FROM_CONTROLLER_FLAG:
        r.R(HEATING_SEASON) = r.R(SEASON_FROM_CONTROLLER);
        start = startDelay;
        stop = stopDelay;
        break;
    default:
        break;
    }
    // A shortened delay setting takes effect at once: going from 3 to 1 cuts a timer still at 180
    // down to 60.
    start = std::min(start, startDelay);
    stop = std::min(stop, stopDelay);
}

void IOB_AttenuateRoomTemp(IOB_Regulator& r)
{
    int32_t& gate = r.SecondTimer[IOB_Regulator::ATTENUATION_GATE];
    if (!IOB_RunOut(gate)) {
        return;
    }
    gate = 1;
    int16_t& attenuated = r.R(ATTENUATED_ROOM_TEMP);
    const int16_t room = r.R(ROOM_TEMP);
    if (r.R(ROOM_ATTENUATION) == 0) {
        attenuated = room;
    }
    // The farther away the room is, the shorter the wait per tenth: attenuation 10 at a distance
    // of 5 gives 360 / 5 = 72 seconds, at 4 it gives 90. Equal values are skipped, as the distance
    // would be a zero divisor.
    if (attenuated != room) {
        const auto distance = static_cast<float>(std::abs(attenuated - room));
        r.StepInterval = static_cast<float>(r.R(ROOM_ATTENUATION) * 36) / distance;
    }
    if (static_cast<float>(r.StepCountdown) > r.StepInterval) {
        r.StepCountdown = static_cast<uint32_t>(std::max(0.0f, r.StepInterval));
    }
    if (r.StepCountdown == 0) {
        attenuated = static_cast<int16_t>(attenuated + (room > attenuated) - (room < attenuated));
        // At least 1, so the decrement below cannot wrap the unsigned countdown past zero.
        r.StepCountdown = static_cast<uint32_t>(std::max(1.0f, r.StepInterval));
    }
    --r.StepCountdown;
}
