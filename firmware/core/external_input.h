// The two external inputs: each, when active (its signal differs from its invert setting),
// switches on the blocking and activation flags the installer assigned to it.
#pragma once

#include "core/task.h"

// Recomputes every flag from the two inputs; a task of every scheduler cycle.
void EXTERNAL_INPUT_Run();

// The scheduler's global task: a run entry only.
extern const TaskDescriptor EXTERNAL_INPUT_task;
