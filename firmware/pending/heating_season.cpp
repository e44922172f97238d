// Scaffolding until the heating-season module is built: its entries do nothing; that module deletes this file.
#include "control/heating_season.h"

const TaskDescriptor HEATING_SEASON_task{};
const TaskDescriptor HEATING_SEASON_task_Realestate{};
