// The weekly exercise run of valves and pumps.
#pragma once

#include "core/task.h"

extern const TaskDescriptor EXERCISE_task;
