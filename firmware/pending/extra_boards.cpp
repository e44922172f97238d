// Scaffolding until the extra-board module is built: its entries do nothing; that module deletes this file.
#include "control/extra_boards.h"

const TaskDescriptor MV_task{};

void MV_ReceiveVariable(unsigned, unsigned, int) {}
void MV_SendVariable(int, int) {}
void MV_PrepareBroadcastVariable(int, int) {}
void MV_VariableChanged(uint8_t, uint16_t) {}
void MV_SelectCircuit(uint8_t) {}
