// The heating season: when heating is allowed from the outdoor temperature.
#pragma once

#include "core/task.h"

extern const TaskDescriptor HEATING_SEASON_task;
extern const TaskDescriptor HEATING_SEASON_task_Realestate;
