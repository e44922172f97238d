// The compressors' crankcase heaters.
#pragma once

#include "core/task.h"

extern const TaskDescriptor CRANKCASE_HEATER_task;
