// The screens that set the controller clock and the holiday period.
#pragma once

bool UI_SetDateScreen(bool entered);
bool UI_SetTimeScreen(bool entered);
bool UI_HolidayStartDateScreen(bool entered);
bool UI_HolidayStopDateScreen(bool entered);
