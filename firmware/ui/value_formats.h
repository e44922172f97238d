// How the menus show a value where its number would say little: the word that the value texts
// of the variable's edits give it, or a time of day.
#pragma once

#include <cstdint>

// The text that the value texts of a menu command (gen/menu_commands.h) give the value; false,
// with `text` untouched, when the command names no text for it.
bool DISPLAY_ValueTextOf(uint16_t command, int32_t value, char* text, uint16_t size);

// The value of a variable that holds a time of day: quarter hours or minutes since midnight as
// "hh:mm", a week program's day window as "hh:mm-hh:mm"; false, with `text` untouched, for any
// other variable and for a value beyond the day.
bool DISPLAY_FormatTime(uint16_t id, int32_t value, char* text, uint16_t size);

// What a menu row shows for a variable's value: its time of day, or the word of the value texts
// its edits use; false, with `text` untouched, when the row shows the number.
bool DISPLAY_FormatValue(uint16_t id, int32_t value, char* text, uint16_t size);
