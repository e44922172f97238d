// The speed-controlled compressor of the modulated configuration.
#pragma once

#include "core/task.h"

extern const TaskDescriptor COMPRESSOR_MODULATED_task;
