// Scaffolding until the heating-demand module is built: its entries do nothing; that module deletes this file.
#include "control/heating.h"

const TaskDescriptor HEATING_task_Modulated{};
const TaskDescriptor HEATING_task{};
const TaskDescriptor HEATING_task_Realestate{};
