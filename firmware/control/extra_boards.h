// The controller's side of the extra I/O boards (mixing circuits).
#pragma once

#include <cstdint>

#include "core/task.h"

extern const TaskDescriptor MV_task;

void MV_ReceiveVariable(unsigned board_type, unsigned node, int variable_id);
void MV_SendVariable(int circuit, int variable_id);
void MV_PrepareBroadcastVariable(int target, int variable_id);
void MV_VariableChanged(uint8_t circuit, uint16_t variable_id);
// The circuit 0..9 whose values the menus show: the controller's own, an extra circuit or a
// cooling circuit.
void MV_SelectCircuit(uint8_t circuit);
