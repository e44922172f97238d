// Scaffolding until the cooling-fan module is built: its entries do nothing; that module deletes this file.
#include "control/cooling_fan.h"

const TaskDescriptor COOLING_FAN_task{};
