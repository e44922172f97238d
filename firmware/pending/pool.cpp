// Scaffolding until the pool module is built: its entries do nothing; that module deletes this file.
#include "control/pool.h"

const TaskDescriptor POOL_task{};
