// Defrosting of the air/water units.
#pragma once

#include "core/task.h"

extern const TaskDescriptor DEFROST_Task;
