// Scaffolding until the additional-heat module is built: its entries do nothing; that module deletes this file.
#include "control/additional_heat/additional_heat.h"

const TaskDescriptor ADDITIONAL_HEAT_task_LWElectric{};
const TaskDescriptor ADDITIONAL_HEAT_task_AWElectric{};
const TaskDescriptor ADDITIONAL_HEAT_task_LWRealestateElectric{};
const TaskDescriptor ADDITIONAL_HEAT_task_AWRealestateElectric{};
const TaskDescriptor ADDITIONAL_HEAT_task_LWExternal{};
const TaskDescriptor ADDITIONAL_HEAT_task_AWExternal{};
const TaskDescriptor ADDITIONAL_HEAT_task_LWRealestateExternal{};
const TaskDescriptor ADDITIONAL_HEAT_task_AWRealestateExternal{};
const TaskDescriptor ADDITIONAL_HEAT_task_LWFixedTemp{};
const TaskDescriptor ADDITIONAL_HEAT_task_AWFixedTemp{};

uint8_t ADDITIONAL_HEAT_Activated = 0;
