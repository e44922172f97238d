// Scaffolding until the screed-drying module is built: its entries do nothing; that module deletes this file.
#include "control/screed_drying.h"

const TaskDescriptor SCREED_DRYING_task{};
