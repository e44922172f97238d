// Scaffolding until the time-program screens are built: they draw nothing and stay; that module deletes this file.
#include "ui/program_screens.h"

bool UI_HotWaterProgramScreen(bool) { return true; }
bool UI_RoomProgramScreen(bool) { return true; }
bool UI_WeekProgramScreen(bool) { return true; }
bool UI_DayTableScreen(bool) { return true; }
