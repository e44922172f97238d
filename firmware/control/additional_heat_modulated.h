// The electric additional heat of the modulated configuration.
#pragma once

#include "core/task.h"

extern const TaskDescriptor ADDITIONAL_HEAT_MODULATED_task;
