// Scaffolding until the holiday and bivalence-stop module is built: its entries do nothing; that module deletes this file.
#include "control/holiday.h"

const TaskDescriptor HOLIDAY_task{};
const TaskDescriptor BIVALENCE_STOP_task{};
