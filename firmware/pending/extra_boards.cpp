// Stand-ins for the extra-board module's entries: they do nothing until that module is built.
#include "pending/extra_boards.h"

void MV_ReceiveVariable(unsigned, unsigned, int) { }  // replaced by the extra-board module
void MV_SendVariable(int, int) { }                    // replaced by the extra-board module
void MV_PrepareBroadcastVariable(int, int) { }        // replaced by the extra-board module
void MV_VariableChanged(uint8_t, uint16_t) { }             // replaced by the extra-board module
