// The real-time clock over the PC clock.
#include "core/rtc.h"

#include "core/datetime.h"
#include "hal/hal.h"

// Each get takes a fresh reading of the host's clock and nothing is kept between calls; the empty
// setters drop what they are given.
void RTC_Init()
{
}

void RTC_SetDate(const Date* /*date*/)
{
}

void RTC_SetTime(const TimeOfDay* /*time*/)
{
}

// The year loses its century, 2024 giving 24, and the weekday is worked out from that two-digit
// year.
void RTC_GetDate(uint8_t* year, uint8_t* month, uint8_t* day, uint8_t* weekday)
{
    HAL_ClockReading reading{};
    HAL_ReadClock(&reading);
    *year = static_cast<uint8_t>(reading.year % 100);
    *month = reading.month;
    *day = reading.day;
    *weekday = DATETIME_GetDayOfWeek(*year, *month, *day);
}

void RTC_GetTime(uint8_t* hour, uint8_t* minute, uint8_t* second)
{
    HAL_ClockReading reading{};
    HAL_ReadClock(&reading);
    *hour = reading.hour;
    *minute = reading.minute;
    *second = reading.second;
}
