// Scaffolding until the manual-operation module is built: its entries do nothing; that module deletes this file.
#include "control/manual_operation.h"

const TaskDescriptor MAN_OP_task{};
void MAN_OP_ClearOutputs() {}
