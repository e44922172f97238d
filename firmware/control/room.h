// The room setpoint and the room unit: the knob's offset, the setback program, party mode and
// holiday give the room setpoint; its distance from the base setpoint and from the measured room
// temperature gives the influence on the heating setpoint; the unit's LED and buzzer show alerts.
#pragma once

#include <array>
#include <cstdint>

#include "core/task.h"
#include "core/weekprogram.h"

// One of the global tasks.
extern const TaskDescriptor ROOM_task;

// The user's two room week programs, Monday first.
extern const std::array<timeprogram_ref, TIMEPROGRAM_DAYS> ROOM_programs[2];
// PARTY_MODE_TIME as the previous pass left it: a new value starts the party timer.
extern uint8_t ROOM_party_hours_previous;

void ROOM_Init();
// The steps below, in this order.
void ROOM_Run();
void ROOM_Exit();

void ROOM_CalcSetpointOffset();
void ROOM_UpdateTimeControlled();
void ROOM_UpdatePartyMode();
void ROOM_CalcSetpoint();
void ROOM_CalcInfluence();
void ROOM_UpdateLedBuzzer();
