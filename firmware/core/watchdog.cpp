// The watchdog's second count.
#include "core/watchdog.h"

#include "core/rti.h"

// Ticks add their period to a running millisecond sum, from which RTI_TakeSecond yields the
// seconds counted since the last kick.
uint8_t WATCHDOG_seconds;
uint32_t WATCHDOG_milliseconds;

void WATCHDOG_Init()
{
    WATCHDOG_seconds = 0;
    RTI_AddHandler(WATCHDOG_Tick);
}

void WATCHDOG_Kick()
{
    // The gathered milliseconds stay, so the next count may come in under a second.
    WATCHDOG_seconds = 0;
}

void WATCHDOG_Tick()
{
    WATCHDOG_milliseconds += RTI_GetTickPeriod();
    if (RTI_TakeSecond(WATCHDOG_milliseconds)) {
        ++WATCHDOG_seconds;
    }
}
