// Power-up, the main-loop pass and power-down of the controller firmware. The host calls one
// pass each time it is idle; the pass turns the edges of HW_SYSTEM_ON into power-up and
// power-down and runs the controller's regular work.
#pragma once

#include <cstdint>

// The value of HW_SYSTEM_ON at the previous pass.
extern uint8_t SYSTEM_powered;
// Set when power-up found no overlay (brand 0): every pass then only kicks the watchdog until
// the controller is switched off.
extern bool SYSTEM_halted;

void SYSTEM_MainLoopPass();
void SYSTEM_Start();
void SYSTEM_Stop();
// A power-down and a power-up within the call.
void SYSTEM_Restart();
// The clock's date and time into the DATE_ variables; a one-second tick handler while running.
void SYSTEM_UpdateDateVariables();
