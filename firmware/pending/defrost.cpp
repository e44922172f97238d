// Scaffolding until the defrost module is built: its entries do nothing; that module deletes this file.
#include "control/defrost.h"

const TaskDescriptor DEFROST_Task{};
