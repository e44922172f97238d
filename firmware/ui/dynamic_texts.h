// Dynamic menu texts: what a menu row shows in place of a dynamic placeholder (remaining times,
// statistics, dates, states, countdowns), and the conditions that show or hide menu rows.
#pragma once

#include <cstdint>

// What a dynamic number stands for: the reading of one timer or variable (or the sum of two), a
// text composed from several values, a condition of menu rows, or nothing.
enum class DynamicTextKind : uint8_t {
    Timer,           // the remaining time of a running timer
    AirWaterTimer,   // the same, on air/water only
    Hours,           // seconds (or their sum) as whole hours
    Count,           // a counter or the sum of two
    Energy,          // watt-hours (or their sum) as kilowatt-hours
    ValueText,       // the variable's value names a text of a command's value texts
    Temperature,     // tenths of a degree with "°C", or "No" for 0
    Composed,        // composed from several values
    Condition,       // a marker while the condition holds
    Undefined,       // names nothing
};

DynamicTextKind DISPLAY_GetDynamicTextKind(uint16_t number);

// Writes dynamic text `number` into the menu system's text buffer, cut to its size: the text, a
// marker when the number is a condition that holds, nothing when it does not hold, and "#REF!"
// for a number that names nothing.
void DISPLAY_GetDynamicText(uint16_t number);

// The remaining time of a running timer as "hh:mm:ss"; nothing for a stopped one. `buffer`
// holds MENUSYS_TEXT_BUFFER_SIZE bytes.
void DISPLAY_TimerText(uint8_t timer, char* buffer);
// Seconds as "mm:ss"; nothing for 0. `buffer` holds MENUSYS_TEXT_BUFFER_SIZE bytes.
void DISPLAY_MinutesText(uint16_t seconds, char* buffer);

// Whether the heat-pump unit 1..4 (E21..E24) has its board on the bus.
bool DISPLAY_IsUnitConnected(uint8_t unit);
