// Scaffolding until the crankcase-heater module is built: its entries do nothing; that module deletes this file.
#include "control/crankcase_heater.h"

const TaskDescriptor CRANKCASE_HEATER_task{};
