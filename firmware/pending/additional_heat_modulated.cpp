// Scaffolding until the modulated additional-heat module is built: its entries do nothing; that module deletes this file.
#include "control/additional_heat_modulated.h"

const TaskDescriptor ADDITIONAL_HEAT_MODULATED_task{};
