// Stand-ins for the extra-board module's entries that the communication module calls; the
// extra-board module replaces this header and extra_boards.cpp.
#pragma once

#include <cstdint>

void MV_ReceiveVariable(unsigned board_type, unsigned node, int variable_id);  // replaced by the extra-board module
void MV_SendVariable(int circuit, int variable_id);                            // replaced by the extra-board module
void MV_PrepareBroadcastVariable(int target, int variable_id);                 // replaced by the extra-board module
void MV_VariableChanged(uint8_t circuit, uint16_t variable_id);                 // replaced by the extra-board module
