// The holiday setback and the bivalence-point stop.
#pragma once

#include "core/task.h"

extern const TaskDescriptor HOLIDAY_task;
extern const TaskDescriptor BIVALENCE_STOP_task;
