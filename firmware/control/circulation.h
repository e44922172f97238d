// The circulation pumps: heat carrier, brine, hot-water circulation and ground water.
#pragma once

#include "core/task.h"

extern const TaskDescriptor CIRCULATION_Task_LW;
extern const TaskDescriptor CIRCULATION_Task_AW;
