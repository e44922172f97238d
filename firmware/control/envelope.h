// The working-area limits that keep each compressor inside its safe envelope.
#pragma once

#include "core/task.h"

extern const TaskDescriptor ENVELOPE_task_LW;
extern const TaskDescriptor ENVELOPE_task_LWFixedTemp;
extern const TaskDescriptor ENVELOPE_task_AW;
extern const TaskDescriptor ENVELOPE_task_LWRealestate;
extern const TaskDescriptor ENVELOPE_task_AWRealestate;
