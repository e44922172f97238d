// Scaffolding until the freeze-guard module is built: its entries do nothing; that module deletes this file.
#include "control/freeze_guard.h"

const TaskDescriptor FREEZEGUARD_task{};
