// The time-program screens: hot water, room, additional heat, and the circulation day table.
#pragma once

#include <cstdint>

#include "core/weekprogram.h"

// Edits the seven day windows (Monday first) as a step curve between an upper level ("on",
// or "off" when inverted) and a lower one; an edited window goes back into `days` when editing
// of a point ends. True while editing, false when the user leaves.
bool UI_TimeProgramEditor(bool entered, timeprogram_window days[TIMEPROGRAM_DAYS], const char* title,
                          const char* upper_label, const char* lower_label, bool inverted);

bool UI_HotWaterProgramScreen(bool entered);
bool UI_RoomProgramScreen(bool entered);
bool UI_WeekProgramScreen(bool entered);
bool UI_DayTableScreen(bool entered);
