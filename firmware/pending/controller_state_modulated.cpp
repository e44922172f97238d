// Scaffolding until the single-unit state-machine module is built: its entries do nothing; that module deletes this file.
#include "control/controller_state_modulated.h"

const TaskDescriptor CONTROLLERSTATE_MODULATED_task{};
