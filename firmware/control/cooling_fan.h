// The cabinet cooling fan of the modulated configuration: it runs with the compressor and for a
// set time after it, in the exercise run's last step, and in manual operation with the compressor.
#pragma once

#include "core/task.h"

extern const TaskDescriptor COOLING_FAN_task;

// The fan off and its run-on timer stopped: the init and the exit.
void COOLING_FAN_Reset();
// The fan decision of one turn.
void COOLING_FAN_Run();
