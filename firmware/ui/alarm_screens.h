// The alarm screens: the active-alarm popup and the alarm log in its two modes.
#pragma once

#include "core/alert/alertlog.h"

bool UI_AlarmPopupScreen(bool entered);
// The log with the date and time of each event, or (log_mode false) the history with the
// installation's state when each alert was raised.
bool UI_AlarmLogScreen(bool entered, bool log_mode);

// Replaces the placeholders of a text of at most C_LINE_SIZE bytes (caption or value of a
// history row) by the record's fields; an unknown field becomes "#REF!".
void UI_ExpandAlertInfo(char* text, const AlertLogRecord& record);
// Whether a history row's placeholder `code` names a field of the record.
bool UI_IsAlertInfoCode(uint16_t code);
