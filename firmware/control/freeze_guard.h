// The freeze guard: when the flow temperature T1 stays at or below its start temperature for the
// delay, FREEZEGUARD is set and every compressor heats until T1 reaches the stop temperature.
#pragma once

#include "core/task.h"

// One of the global tasks, run in every configuration.
extern const TaskDescriptor FREEZEGUARD_task;

// The delay stopped, and the anti-freeze warning registered (or unregistered).
void FREEZEGUARD_Init();
void FREEZEGUARD_Run();
void FREEZEGUARD_Exit();
// The warning's detector: true while FREEZEGUARD is set.
bool FREEZEGUARD_AlertDetector();
