// The screens that set the controller clock and the holiday period.
#pragma once

#include "core/datetime.h"

bool UI_SetDateScreen(bool entered);
bool UI_SetTimeScreen(bool entered);
bool UI_HolidayStartDateScreen(bool entered);
bool UI_HolidayStopDateScreen(bool entered);

// The date editor the date screens share: year, month and day between a minimum and a maximum
// date. Each pass it is handed the date of its source and leaves the date being edited in
// `date`; false when the edit is over, confirmed or abandoned (then `date` is the source's).
// The date being edited is always a real day between the two limits.
bool UI_DateEditor(bool entered, Date* date, Date minimum, Date maximum);
