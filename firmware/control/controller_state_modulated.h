// The single-unit state machine of the modulated configuration: once a turn it decides whether
// unit E21 idles, heats, makes hot water (alone or alternating with heating on timers), runs by
// hand or exercises, and sets the unit's compressor mode and the additional heat's operating mode.
#pragma once

#include <cstdint>

#include "core/task.h"

extern const TaskDescriptor CONTROLLERSTATE_MODULATED_task;

// Stops the alternation timers and starts idle in winter.
void CONTROLLERSTATE_MODULATED_Init();
// One turn: the state's rule evaluated until the state holds (never beyond the evaluation cap).
void CONTROLLERSTATE_MODULATED_Run();
// Stops the alternation timers.
void CONTROLLERSTATE_MODULATED_Exit();

// Whatever happens, a turn ends after this many evaluations.
constexpr uint8_t CONTROLLERSTATE_MODULATED_EVALUATION_CAP = 64;
