// The cooling fan of the modulated configuration.
#pragma once

#include "core/task.h"

extern const TaskDescriptor COOLING_FAN_task;
