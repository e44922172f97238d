// The small board regulator's complete steps: the extra heating circuit with its mixing valve
// (which may also cool) and the cooling circuit.
#pragma once

#include <cstdint>

#include "IOB_Regulator.h"

// One step of the heating circuit: sensors, curve, setpoints, cooling decision, then the valve
// by mode, guards, manual operation, screed drying, freeze guard and exercise run.
void IOB_ShuntControl(IOB_Regulator& regulator);
// One step of the cooling circuit; the board at address 0 is the primary one and also runs the
// freeze guard.
void IOB_CoolingControl(IOB_Regulator& regulator, uint8_t address);
