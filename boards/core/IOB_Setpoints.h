// The small board regulator's setpoints: the room setpoint and its influence on the flow, the
// heating curve and the flow setpoint of the heating circuit.
#pragma once

#include <cstdint>

#include "IOB_Regulator.h"

// The room setpoint in force: external, holiday, comfort or lowered by the room program, plus
// the knob's offset, within 10.0..35.0 degrees.
void IOB_RoomSetpoint(IOB_Regulator& regulator);
// How far the room's distance from its setpoint (and a lowered setpoint) moves the flow setpoint.
void IOB_RoomInfluence(IOB_Regulator& regulator);
// The flow setpoint from the outdoor temperature on the heating curve; a new heating-system
// type first moves the curve's right end and the maximum to its values.
void IOB_HeatingCurve(IOB_Regulator& regulator);
// The room's influence added to the flow setpoint, held within the curve's limits and above
// the freeze guard's start (function 9).
void IOB_FlowSetpoint(IOB_Regulator& regulator);

// The number of curve points the board works out for the curve's right end: 5.0-degree
// segments from +20.0 degrees down to it, at least six, plus one.
int16_t IOB_CurvePoints(int16_t rightEnd);
