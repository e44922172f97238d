// Scaffolding until the controller state-machine module is built: its entries do nothing; that module deletes this file.
#include "control/controller_state.h"

const TaskDescriptor CONTROLLERSTATE_task{};
