// The room setpoint and the room unit's influence on heating.
#pragma once

#include "core/task.h"

extern const TaskDescriptor ROOM_task;
