// The real-time clock the controller reads at power-up: the PC's local clock, through the
// host seam. Setting it changes nothing on the PC.
#pragma once

#include <cstdint>

struct Date;
struct TimeOfDay;

void RTC_Init();
void RTC_SetDate(const Date* date);
void RTC_SetTime(const TimeOfDay* time);
// The two-digit year, month, day and weekday (1 Monday .. 7 Sunday, from the calendar).
void RTC_GetDate(uint8_t* year, uint8_t* month, uint8_t* day, uint8_t* weekday);
void RTC_GetTime(uint8_t* hour, uint8_t* minute, uint8_t* second);
