// Scaffolding until the four-way-valve module is built: its entries do nothing; that module deletes this file.
#include "control/four_way_valve.h"

const TaskDescriptor FOURWAYVALVE_task{};
