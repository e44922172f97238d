// Pool heating with its valve.
#pragma once

#include "core/task.h"

extern const TaskDescriptor POOL_task;
