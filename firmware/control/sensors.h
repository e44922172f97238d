// The sensor readings: board converter counts become corrected, range-checked temperatures
// with their status variables and alerts.
#pragma once

#include "core/task.h"

// The sensor tasks, by kind of plant.
constexpr int SENSORS_TASK_MODULATED = 0;
constexpr int SENSORS_TASK_LW = 1;
constexpr int SENSORS_TASK_AW = 2;
constexpr int SENSORS_TASK_LW_REALESTATE = 3;
constexpr int SENSORS_TASK_AW_REALESTATE = 4;
extern const TaskDescriptor SENSORS_tasks[5];
