// Manual operation: every output driven by hand.
#pragma once

#include "core/task.h"

extern const TaskDescriptor MAN_OP_task;

// Every output manual operation drives switched off.
void MAN_OP_ClearOutputs();
