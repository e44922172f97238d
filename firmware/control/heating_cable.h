// The heating cable of the air/water units.
#pragma once

#include "core/task.h"

extern const TaskDescriptor HEATING_CABLE_task;
