// The small board regulator's mixing valve: the incremental PID controller, the three-point
// actuator with its resynchronisation runs, and the heating, neutral-zone and cooling
// controllers that drive it.
#pragma once

#include "IOB_Regulator.h"

// One incremental PID step over errors in tenths; the output moves within minimum..maximum
// (a span of 100 when they are equal). Gains and times in tenths, sample time in seconds.
float IOB_PidStep(IOB_PidState& state, float measurement, float setpoint, float P, float I, float D, float minimum,
                  float maximum, float previousOutput, float sampleTime);

// Moves the estimated position one percent towards the demand after each step pause and
// drives the valve's open and close outputs; an unsynchronised valve is first driven closed
// for its whole running time.
void IOB_ValveActuator(IOB_Regulator& regulator, float demand);
// Drives the valve closed and forgets demand and position (function 8).
void IOB_ValveStop(IOB_Regulator& regulator);
// Drives the valve open and reports it fully open.
void IOB_ValveFullyOpen(IOB_Regulator& regulator);

// The heating circuit's controller every 2 s, with the daily resynchronisation, the defrost
// hold and the maximum-flow limitation.
void IOB_HeatingValvePid(IOB_Regulator& regulator);
// The heating circuit's alternative: open and close pulses around a neutral zone.
void IOB_NeutralZoneControl(IOB_Regulator& regulator);
// The cooling circuit's controller: a flow above its setpoint opens the valve.
void IOB_CoolingValvePid(IOB_Regulator& regulator);
