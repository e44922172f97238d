// Scaffolding until the hot-water module is built: its entries do nothing; that module deletes this file.
#include "control/dhw.h"

const TaskDescriptor DHW_task{};
const TaskDescriptor DHW_task_Realestate{};

void DHW_LimitSettings() {}
