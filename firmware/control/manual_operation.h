// Manual operation: for a limited time an installer drives every output by hand from the menus.
// A non-zero MAN_OP_TIME (minutes) sets MAN_OP; the time runs down once a minute, and manual
// operation ends when it reaches 0 or the access level falls to customer. Every output is
// switched off on entering and on leaving, so that no hand setting survives, and once more when the
// state machine takes manual operation in; while MAN_OP is set the modules that own the outputs
// leave them alone. The freeze guard overrides manual operation and keeps its outputs meanwhile.
#pragma once

#include <cstdint>

#include "core/task.h"

// A global task.
extern const TaskDescriptor MAN_OP_task;

// Seconds counted towards the next minute of MAN_OP_TIME.
extern uint8_t MAN_OP_Seconds;

// Out of manual operation, with the minute tick registered.
void MAN_OP_Init();
// MAN_OP follows MAN_OP_TIME, clearing the outputs when it changes and when the state machine has
// taken it in; out of manual operation the hand settings mirror the additional heat and the extra
// boards' mixing valve.
void MAN_OP_Run();
// Out of manual operation, the tick removed.
void MAN_OP_Exit();
// Once a second: a minute of MAN_OP_TIME used up every 60 seconds, except at the factory access
// level and in a rig run.
void MAN_OP_SecondTick();

// The state machine holds manual operation and no freeze guard overrides it: the plant is the
// installer's hand.
bool MAN_OP_HoldsThePlant();

// Every output manual operation drives switched off (the fixed-temperature plants' diverting valves
// left at the accumulator, where they always stand), and the extra boards told of MAN_OP.
void MAN_OP_ClearOutputs();
