// Week programs: for a time of day and a weekday, whether a function is in its active state;
// and the four built-in programs.
#pragma once

#include <array>
#include <cstdint>

#include "core/datetime.h"
#include "core/sysvar/packed_ptr.h"

// One weekday's window: low byte the stop, high byte the start, each in half hours since
// midnight (bits 0-5; 48 is 24:00); bit 6 of the start byte is the state inside the window.
using timeprogram_window = uint16_t;
// A week program is TIMEPROGRAM_DAYS of these, Monday first, usually system variables.
using timeprogram_ref = PackedPtr<const timeprogram_window>;
constexpr int TIMEPROGRAM_DAYS = 7;

// Program types of the built-in programs: Family, Morning, Evening, Seniors.
constexpr uint8_t TIMEPROGRAM_FIRST_PRESET = 3;
constexpr uint8_t TIMEPROGRAM_PRESET_COUNT = 4;
extern const std::array<timeprogram_ref, TIMEPROGRAM_DAYS> TIMEPROGRAM_presets[TIMEPROGRAM_PRESET_COUNT];

// 1 inside the weekday's window when its state bit is set, or outside it when not; a window
// that does not start before it stops is never inside. No program gives 0, and so does a
// weekday outside 1..7, which is reported.
uint8_t TIMEPROGRAM_IsActive(const timeprogram_ref* program, TimeOfDay time, uint8_t weekday);
// The same at the clock's current time and weekday.
uint8_t TIMEPROGRAM_IsActiveNow(const timeprogram_ref* program);
// The built-in program of a type 3..6; null for any other type.
const timeprogram_ref* TIMEPROGRAM_GetPreset(uint8_t type);

// A window that starts before it stops: one that holds some time of the day.
bool TIMEPROGRAM_StartsBeforeStop(timeprogram_window window);
// The system variables that are the day windows of the settings' week programs: the
// additional-heat program and the two hot-water and two room programs.
bool TIMEPROGRAM_IsDayWindowSetting(uint16_t id);
