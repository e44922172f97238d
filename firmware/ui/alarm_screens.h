// The alarm screens: the active-alarm popup and the alarm log in its two modes.
#pragma once

bool UI_AlarmPopupScreen(bool entered);
// The log with the date and time of each event, or (log_mode false) the history with the
// installation's state when each alert was raised.
bool UI_AlarmLogScreen(bool entered, bool log_mode);
