// Scaffolding until the date and time screens are built: they draw nothing and stay; that module deletes this file.
#include "ui/date_screens.h"

bool UI_SetDateScreen(bool) { return true; }
bool UI_SetTimeScreen(bool) { return true; }
bool UI_HolidayStartDateScreen(bool) { return true; }
bool UI_HolidayStopDateScreen(bool) { return true; }
