// The fixed-speed compressors: start, stop, staggering and supervision.
#pragma once

#include "core/task.h"

extern const TaskDescriptor COMPRESSOR_FIXED_task_LW;
extern const TaskDescriptor COMPRESSOR_FIXED_task_LWFixedTemp;
extern const TaskDescriptor COMPRESSOR_FIXED_task_LWRealestate;
extern const TaskDescriptor COMPRESSOR_FIXED_task_AW;
extern const TaskDescriptor COMPRESSOR_FIXED_task_AWFixedTemp;
extern const TaskDescriptor COMPRESSOR_FIXED_task_AWRealestate;
