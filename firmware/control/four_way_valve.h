// The four-way valve of the air/water units.
#pragma once

#include "core/task.h"

extern const TaskDescriptor FOURWAYVALVE_task;
