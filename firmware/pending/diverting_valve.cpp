// Scaffolding until the diverting-valve module is built: its entries do nothing; that module deletes this file.
#include "control/diverting_valve.h"

const TaskDescriptor D_VALVE_task_LW{};
const TaskDescriptor D_VALVE_task_AW{};
const TaskDescriptor D_VALVE_task_FixedTemp{};
