// The watchdog: counts whole controller seconds since it was last kicked. Long loops kick it
// at every step; nothing in the simulator acts on the count.
#pragma once

#include <cstdint>

extern uint8_t WATCHDOG_seconds;
extern uint32_t WATCHDOG_milliseconds;

// Count 0, and the tick registered in the millisecond table.
void WATCHDOG_Init();
void WATCHDOG_Kick();
void WATCHDOG_Tick();
