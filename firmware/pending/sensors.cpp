// Scaffolding until the sensor module is built: its entries do nothing; that module deletes this file.
#include "control/sensors.h"

const TaskDescriptor SENSORS_tasks[5]{};
