// Scaffolding until the alarm-mode module is built: its entries do nothing; that module deletes this file.
#include "control/alarm_mode.h"

const TaskDescriptor ALARM_MODE_task{};
