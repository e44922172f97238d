// Additional heat: electric, external and fixed-temperature kinds.
#pragma once

#include <cstdint>

#include "core/task.h"

extern const TaskDescriptor ADDITIONAL_HEAT_task_LWElectric;
extern const TaskDescriptor ADDITIONAL_HEAT_task_AWElectric;
extern const TaskDescriptor ADDITIONAL_HEAT_task_LWRealestateElectric;
extern const TaskDescriptor ADDITIONAL_HEAT_task_AWRealestateElectric;
extern const TaskDescriptor ADDITIONAL_HEAT_task_LWExternal;
extern const TaskDescriptor ADDITIONAL_HEAT_task_AWExternal;
extern const TaskDescriptor ADDITIONAL_HEAT_task_LWRealestateExternal;
extern const TaskDescriptor ADDITIONAL_HEAT_task_AWRealestateExternal;
extern const TaskDescriptor ADDITIONAL_HEAT_task_LWFixedTemp;
extern const TaskDescriptor ADDITIONAL_HEAT_task_AWFixedTemp;

// Additional heat has been allowed and a demand for it still exists: the compressor that heats
// the water the additional heat warms counts as heating (COMPRESSOR_AnyRunningForHeating).
extern uint8_t ADDITIONAL_HEAT_Activated;
