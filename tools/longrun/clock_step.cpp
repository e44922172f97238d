// Clock readings moved by a number of seconds, and the controller's clock set so.
#include "clock_step.h"

#include <chrono>

#include "core/datetime.h"

namespace {

// The controller's two-digit years count from this one.
constexpr uint16_t CENTURY = 2000;

}  // namespace

// The weekday in the reading is not used; the new one is worked out from the new date, so a wrong
// weekday going in does not carry over. Counting in days and seconds lets month ends and leap
// years carry by themselves.
HAL_ClockReading ClockAfter(const HAL_ClockReading& reading, int64_t seconds)
{
    using namespace std::chrono;
    const sys_days day{year{reading.year} / reading.month / reading.day};
    const sys_seconds then =
        day + hours{reading.hour} + minutes{reading.minute} + std::chrono::seconds{reading.second + seconds};
    // Splitting at midnight leaves a time of day that is never negative: 00:00:10 stepped by -20
    // becomes 23:59:50 on the day before.
    const sys_days new_day = floor<days>(then);
    const year_month_day date{new_day};
    const hh_mm_ss time{then - new_day};
    return {static_cast<uint16_t>(static_cast<int>(date.year())), static_cast<uint8_t>(unsigned{date.month()}),
            static_cast<uint8_t>(unsigned{date.day()}), static_cast<uint8_t>(weekday{new_day}.iso_encoding()),
            static_cast<uint8_t>(time.hours().count()), static_cast<uint8_t>(time.minutes().count()),
            static_cast<uint8_t>(time.seconds().count())};
}

void StepControllerClock(int32_t seconds)
{
    // These refer to the controller's live date and time, so both new values are worked out below
    // before either is set.
    const Date& date = DATETIME_date;
    const TimeOfDay& time = DATETIME_time;
    const HAL_ClockReading set =
        ClockAfter({static_cast<uint16_t>(CENTURY + date.year), date.month, date.day, date.weekday, time.hour,
                    time.minute, time.second},
                   seconds);
    const Date new_date{static_cast<uint8_t>(set.year - CENTURY), set.month, set.day, set.weekday};
    const TimeOfDay new_time{set.hour, set.minute, set.second};
    DATETIME_SetDate(&new_date);
    DATETIME_SetTime(&new_time);
}
