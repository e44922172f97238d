// The alarm mode that keeps the house warm while the compressors are blocked: when every connected
// compressor is in alarm, ALARM_MODE_REQUEST hands the heating to the additional heat, at once
// with the Halvorn interface and after ALARM_MODE_DELAY_TIME (tenths of an hour) otherwise.
#pragma once

#include "core/task.h"

// A global task; init and exit are the same reset.
extern const TaskDescriptor ALARM_MODE_task;

// The delay stopped; the request is kept.
void ALARM_MODE_Reset();
void ALARM_MODE_Run();
