// Scaffolding until the heating-cable module is built: its entries do nothing; that module deletes this file.
#include "control/heating_cable.h"

const TaskDescriptor HEATING_CABLE_task{};
