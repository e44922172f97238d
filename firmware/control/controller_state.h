// The controller state machine: when the plant heats, makes hot water, defrosts or stops.
#pragma once

#include "core/task.h"

extern const TaskDescriptor CONTROLLERSTATE_task;
