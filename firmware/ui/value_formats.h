// How the menus show a value where its number would say little: the word that the value texts
// of the variable's edits give it, a time of day, a language, or the bits of a mask.
#pragma once

#include <cstdint>

// The text that the value texts of a menu command (gen/menu_commands.h) give the value; false,
// with `text` untouched, when the command names no text for it.
bool DISPLAY_ValueTextOf(uint16_t command, int32_t value, char* text, uint16_t size);

// What a menu row or an edit shows for a variable's value: its time of day (quarter hours or
// minutes since midnight as "hh:mm", a week program's day window as "hh:mm-hh:mm"), the word of
// the value texts its edits use, the language it names, or a mask's bits ("0101"); false, with
// `text` untouched, when it shows the number, also for a time beyond the day.
bool DISPLAY_FormatValue(uint16_t id, int32_t value, char* text, uint16_t size);
