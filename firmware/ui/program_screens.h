// The time-program screens: hot water, room, additional heat, and the circulation day table.
#pragma once

bool UI_HotWaterProgramScreen(bool entered);
bool UI_RoomProgramScreen(bool entered);
bool UI_WeekProgramScreen(bool entered);
bool UI_DayTableScreen(bool entered);
