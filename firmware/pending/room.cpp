// Scaffolding until the room-setpoint module is built: its entries do nothing; that module deletes this file.
#include "control/room.h"

const TaskDescriptor ROOM_task{};
