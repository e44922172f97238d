// The software timers.
#include "core/timer.h"

#include "core/datetime.h"
#include "hal/hal.h"

// Software timers that count up on the date-time module's tick. TIMER_Init clears the table and
// registers TIMER_Tick, which moves running timers towards their interval and then marks them
// done; TIMER_Exit unregisters it. The other functions look a timer up by number through Record
// and change or read its count and flags, so a bad number changes nothing and reads as 0 or false.
timer_struct TIMER_timers[TIMER_COUNT];

namespace {

void SetFlags(timer_struct& timer, bool running, bool done)
{
    timer.Flags.is_running = running;
    timer.Flags.is_done = done;
}

void Stop(timer_struct& timer)
{
    timer.current_time = 0;
    SetFlags(timer, false, false);
}

// The timer's record; null for a number beyond the table, which is reported.
timer_struct* Record(uint8_t timer)
{
    FW_ASSERT(timer < TIMER_COUNT);
    return timer < TIMER_COUNT ? &TIMER_timers[timer] : nullptr;
}

}  // namespace

void TIMER_Init()
{
    for (timer_struct& timer : TIMER_timers) {
        timer.interval = 0;
        Stop(timer);
    }
    DATETIME_AddTickHandler(TIMER_Tick);
}

// Intervals are kept here, unlike in TIMER_Init, which zeroes them.
void TIMER_Exit()
{
    for (timer_struct& timer : TIMER_timers) {
        Stop(timer);
    }
    DATETIME_RemoveTickHandler(TIMER_Tick);
}

void TIMER_Tick()
{
    for (timer_struct& timer : TIMER_timers) {
        if (!timer.Flags.is_running || timer.Flags.is_done) {
            continue;
        }
        // The count reaches the interval first and the next tick sets done: with interval 3, ticks
        // one to three count to 3 and the fourth finishes. Interval 0 finishes on the first tick.
        if (timer.current_time < timer.interval) {
            ++timer.current_time;
        } else {
            SetFlags(timer, false, true);
        }
    }
}

void TIMER_SetInterval(uint8_t timer, uint32_t seconds)
{
    if (timer_struct* record = Record(timer)) {
        record->interval = seconds;
        // A shortened interval pulls the count back, so that interval minus count cannot wrap:
        // count 8 with new interval 5 becomes 5, leaving 0.
        if (record->current_time > seconds) {
            record->current_time = seconds;
        }
    }
}

uint32_t TIMER_GetInterval(uint8_t timer)
{
    const timer_struct* record = Record(timer);
    return record ? record->interval : 0;
}

void TIMER_Start(uint8_t timer)
{
    if (timer_struct* record = Record(timer)) {
        record->current_time = 0;
        SetFlags(*record, true, false);
    }
}

void TIMER_Stop(uint8_t timer)
{
    if (timer_struct* record = Record(timer)) {
        Stop(*record);
    }
}

// The running flag stays as it was: a running timer counts again from 0, while a finished one
// stays stopped until started or resumed.
void TIMER_Reset(uint8_t timer)
{
    if (timer_struct* record = Record(timer)) {
        record->current_time = 0;
        record->Flags.is_done = 0;
    }
}

void TIMER_Resume(uint8_t timer)
{
    timer_struct* record = Record(timer);
    // A finished timer must be reset or started first.
    if (record && !record->Flags.is_done) {
        record->Flags.is_running = 1;
    }
}

// The count is kept, so TIMER_Resume carries on from it.
void TIMER_Pause(uint8_t timer)
{
    if (timer_struct* record = Record(timer)) {
        record->Flags.is_running = 0;
    }
}

void TIMER_SetDone(uint8_t timer)
{
    if (timer_struct* record = Record(timer)) {
        // Same end state as an expiry in TIMER_Tick, with 0 remaining.
        record->current_time = record->interval;
        SetFlags(*record, false, true);
    }
}

bool TIMER_IsRunning(uint8_t timer)
{
    const timer_struct* record = Record(timer);
    return record && record->Flags.is_running;
}

bool TIMER_IsDone(uint8_t timer)
{
    const timer_struct* record = Record(timer);
    return record && record->Flags.is_done;
}

uint32_t TIMER_GetTimeRemaining(uint8_t timer)
{
    const timer_struct* record = Record(timer);
    return record ? record->interval - record->current_time : 0;
}

void TIMER_SetTimeRemaining(uint8_t timer, uint32_t seconds)
{
    if (timer_struct* record = Record(timer)) {
        record->current_time = record->interval - seconds;
    }
}

uint32_t TIMER_GetTimeElapsed(uint8_t timer)
{
    const timer_struct* record = Record(timer);
    return record ? record->current_time : 0;
}

void TIMER_SetTimeElapsed(uint8_t timer, uint32_t seconds)
{
    if (timer_struct* record = Record(timer)) {
        record->current_time = seconds;
    }
}
