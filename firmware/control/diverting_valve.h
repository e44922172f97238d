// The diverting valves that send the heat to the heating circuit, the tank or the pool.
#pragma once

#include "core/task.h"

extern const TaskDescriptor D_VALVE_task_LW;
extern const TaskDescriptor D_VALVE_task_AW;
extern const TaskDescriptor D_VALVE_task_FixedTemp;
