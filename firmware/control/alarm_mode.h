// The alarm mode that keeps the house warm while the compressors are blocked.
#pragma once

#include "core/task.h"

extern const TaskDescriptor ALARM_MODE_task;
