// The small board regulator's calendar: the holiday window and the room program's state, the
// heating season and the attenuated room temperature.
#pragma once

#include "IOB_Regulator.h"

// Whether a holiday is on today, and whether the room program lowers the setpoint now. Week
// programs are read as the controller stores them: low byte the stop, high byte the start.
void IOB_CalendarStep(IOB_Regulator& regulator);
// The heating season: always, by the outdoor temperature with start and stop delays, or as
// the controller says.
void IOB_HeatingSeason(IOB_Regulator& regulator);
// The room temperature followed slowly, a tenth of a degree at a time, at most once a second.
void IOB_AttenuateRoomTemp(IOB_Regulator& regulator);
