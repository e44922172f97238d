// The software timers.
#include "core/timer.h"

#include "core/datetime.h"

timer_struct TIMER_timers[TIMER_COUNT];

namespace {

void SetFlags(timer_struct& timer, bool running, bool done)
{
    timer.Flags.is_running = running;
    timer.Flags.is_done = done;
}

}  // namespace

void TIMER_Init()
{
    for (uint8_t timer = 0; timer < TIMER_COUNT; ++timer) {
        TIMER_timers[timer].interval = 0;
        TIMER_Stop(timer);
    }
    DATETIME_AddTickHandler(TIMER_Tick);
}

void TIMER_Exit()
{
    for (uint8_t timer = 0; timer < TIMER_COUNT; ++timer) {
        TIMER_Stop(timer);
    }
    DATETIME_RemoveTickHandler(TIMER_Tick);
}

void TIMER_Tick()
{
    for (timer_struct& timer : TIMER_timers) {
        if (!timer.Flags.is_running || timer.Flags.is_done) {
            continue;
        }
        if (timer.current_time < timer.interval) {
            ++timer.current_time;
        } else {
            SetFlags(timer, false, true);
        }
    }
}

void TIMER_SetInterval(uint8_t timer, uint32_t seconds)
{
    timer_struct& record = TIMER_timers[timer];
    record.interval = seconds;
    if (record.current_time > seconds) {
        record.current_time = seconds;
    }
}

uint32_t TIMER_GetInterval(uint8_t timer)
{
    return TIMER_timers[timer].interval;
}

void TIMER_Start(uint8_t timer)
{
    TIMER_timers[timer].current_time = 0;
    SetFlags(TIMER_timers[timer], true, false);
}

void TIMER_Stop(uint8_t timer)
{
    TIMER_timers[timer].current_time = 0;
    SetFlags(TIMER_timers[timer], false, false);
}

void TIMER_Reset(uint8_t timer)
{
    TIMER_timers[timer].current_time = 0;
    TIMER_timers[timer].Flags.is_done = 0;
}

void TIMER_Resume(uint8_t timer)
{
    if (!TIMER_timers[timer].Flags.is_done) {
        TIMER_timers[timer].Flags.is_running = 1;
    }
}

void TIMER_Pause(uint8_t timer)
{
    TIMER_timers[timer].Flags.is_running = 0;
}

void TIMER_SetDone(uint8_t timer)
{
    TIMER_timers[timer].current_time = TIMER_timers[timer].interval;
    SetFlags(TIMER_timers[timer], false, true);
}

bool TIMER_IsRunning(uint8_t timer)
{
    return TIMER_timers[timer].Flags.is_running;
}

bool TIMER_IsDone(uint8_t timer)
{
    return TIMER_timers[timer].Flags.is_done;
}

uint32_t TIMER_GetTimeRemaining(uint8_t timer)
{
    return TIMER_timers[timer].interval - TIMER_timers[timer].current_time;
}

void TIMER_SetTimeRemaining(uint8_t timer, uint32_t seconds)
{
    TIMER_timers[timer].current_time = TIMER_timers[timer].interval - seconds;
}

uint32_t TIMER_GetTimeElapsed(uint8_t timer)
{
    return TIMER_timers[timer].current_time;
}

void TIMER_SetTimeElapsed(uint8_t timer, uint32_t seconds)
{
    TIMER_timers[timer].current_time = seconds;
}
