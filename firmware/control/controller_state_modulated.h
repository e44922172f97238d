// The single-unit state machine of the modulated configuration.
#pragma once

#include "core/task.h"

extern const TaskDescriptor CONTROLLERSTATE_MODULATED_task;
