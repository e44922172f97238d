// The small board regulator's cooling: the decision to cool with its heating-to-cooling
// change-over delay, the cooling flow setpoint above the dew point, and the freeze guard.
#pragma once

#include <cstdint>

#include "IOB_Regulator.h"

// Whether the circuit cools (function 0 with `cooling` false, the heating board's form; the
// cooling board passes true): allowed by season, outdoor temperature, change-over delay and
// mode, and by the room temperature where cooling follows it.
void IOB_CoolingDemand(IOB_Regulator& regulator, bool cooling);
// The cooling flow setpoint: the dew point plus a margin with the dew-point sensor, else the
// fixed minimum (function 1).
void IOB_CoolingSetpoint(IOB_Regulator& regulator);
// The dew point in tenths of a degree of a temperature in tenths at a humidity in per mille,
// also stored as the board's dew point.
int16_t IOB_DewPoint(IOB_Regulator& regulator, int16_t temperature, int32_t humidity);
// Stops cooling while the brine is too cold or its sensor in alarm (function 3).
void IOB_CoolingFreezeGuard(IOB_Regulator& regulator);
