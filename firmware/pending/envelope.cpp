// Scaffolding until the working-area module is built: its entries do nothing; that module deletes this file.
#include "control/envelope.h"

const TaskDescriptor ENVELOPE_task_LW{};
const TaskDescriptor ENVELOPE_task_LWFixedTemp{};
const TaskDescriptor ENVELOPE_task_AW{};
const TaskDescriptor ENVELOPE_task_LWRealestate{};
const TaskDescriptor ENVELOPE_task_AWRealestate{};
