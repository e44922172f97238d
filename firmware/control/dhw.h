// Hot water: start and stop temperatures, extra hot water, week programs, anode and blocking.
#pragma once

#include "core/task.h"

extern const TaskDescriptor DHW_task;
extern const TaskDescriptor DHW_task_Realestate;

// Keeps the hot-water settings inside what the configured compressor type allows.
void DHW_LimitSettings();
