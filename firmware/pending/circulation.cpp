// Scaffolding until the circulation-pump module is built: its entries do nothing; that module deletes this file.
#include "control/circulation.h"

const TaskDescriptor CIRCULATION_Task_LW{};
const TaskDescriptor CIRCULATION_Task_AW{};
