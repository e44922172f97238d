// The freeze guard.
#pragma once

#include "core/task.h"

extern const TaskDescriptor FREEZEGUARD_task;
