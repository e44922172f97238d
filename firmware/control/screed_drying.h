// The screed-drying programs.
#pragma once

#include "core/task.h"

extern const TaskDescriptor SCREED_DRYING_task;
