// Heating demand: the supply setpoint from the heating curve, its limits and the degree-minute
// integral.
#pragma once

#include "core/task.h"

extern const TaskDescriptor HEATING_task_Modulated;
extern const TaskDescriptor HEATING_task;
extern const TaskDescriptor HEATING_task_Realestate;
