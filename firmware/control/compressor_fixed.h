// The fixed-speed compressors: start, stop, staggering and supervision.
#pragma once

#include "core/task.h"

extern const TaskDescriptor COMPRESSOR_FIXED_task_LW;
extern const TaskDescriptor COMPRESSOR_FIXED_task_LWFixedTemp;
extern const TaskDescriptor COMPRESSOR_FIXED_task_LWRealestate;
extern const TaskDescriptor COMPRESSOR_FIXED_task_AW;
extern const TaskDescriptor COMPRESSOR_FIXED_task_AWFixedTemp;
extern const TaskDescriptor COMPRESSOR_FIXED_task_AWRealestate;

// The supervision of the air/water units: its timers started and its alerts (the condensers' low
// temperature among them) registered; the exit also switches every compressor off.
void COMPRESSOR_Init_AW();
void COMPRESSOR_Exit_AW();
// The air/water compressors' init and exit: the supervision's and the compressors' own.
void COMPRESSOR_FIXED_Init_AW();
void COMPRESSOR_FIXED_Exit_AW();
