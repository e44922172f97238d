// The software timers: TIMER_COUNT one-second timers, numbered TIMER_<NAME>, counted by the
// clock's one-second tick, so they follow the controller's time and its time factor.
#pragma once

#include <cstdint>

#include "core/sysvar/sysvar.h"

#pragma pack(push, 1)
struct timer_struct {
    uint32_t interval;      // preset in seconds
    uint32_t current_time;  // seconds since the last start or reset
    struct {
        uint8_t is_running : 1;
        uint8_t is_done : 1;
        uint8_t : 6;
    } Flags;
};
#pragma pack(pop)
static_assert(sizeof(timer_struct) == 9);

extern timer_struct TIMER_timers[TIMER_COUNT];

// Every timer stopped with interval 0, and the tick registered with the clock.
void TIMER_Init();
// Every timer stopped, and the tick removed from the clock.
void TIMER_Exit();
// One second: a running timer counts up to its interval and is done on the next second.
void TIMER_Tick();

// A timer number from TIMER_COUNT up is reported; the call then changes nothing and a query
// gives 0 or false.
void TIMER_SetInterval(uint8_t timer, uint32_t seconds);
uint32_t TIMER_GetInterval(uint8_t timer);
void TIMER_Start(uint8_t timer);
void TIMER_Stop(uint8_t timer);
// Back to 0 without changing whether it runs; a done timer becomes a stopped one.
void TIMER_Reset(uint8_t timer);
// Runs on from its elapsed time, unless it is done.
void TIMER_Resume(uint8_t timer);
void TIMER_Pause(uint8_t timer);
void TIMER_SetDone(uint8_t timer);
bool TIMER_IsRunning(uint8_t timer);
bool TIMER_IsDone(uint8_t timer);
// Neither running nor done: stopped, or never started.
inline bool TIMER_IsIdle(uint8_t timer) { return !TIMER_IsRunning(timer) && !TIMER_IsDone(timer); }
uint32_t TIMER_GetTimeRemaining(uint8_t timer);
void TIMER_SetTimeRemaining(uint8_t timer, uint32_t seconds);
uint32_t TIMER_GetTimeElapsed(uint8_t timer);
void TIMER_SetTimeElapsed(uint8_t timer, uint32_t seconds);
