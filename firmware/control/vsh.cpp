// The setpoint hysteresis: saturating second counters and the band width computed from them.
#include "control/vsh.h"

#include <algorithm>
#include <iterator>

#include "core/datetime.h"

uint16_t VSH_Counters[VSH_CHANNEL_COUNT];

void VSH_Init()
{
    DATETIME_AddTickHandler(VSH_SecondTick);
    std::fill(std::begin(VSH_Counters), std::end(VSH_Counters), 0);
}

void VSH_Exit() { DATETIME_RemoveTickHandler(VSH_SecondTick); }

void VSH_SecondTick()
{
    for (uint16_t& counter : VSH_Counters) {
        if (counter < UINT16_MAX) {
            ++counter;
        }
    }
}

void VSH_ResetCounter(uint8_t channel) { VSH_Counters[channel] = 0; }

// In double precision with plain divisions, so that a band that comes out whole (halfway after
// exactly the time factor) is not truncated to the tenth below.
uint16_t VSH_CalcHysteresis(uint8_t channel, uint16_t minimum, uint16_t maximum, uint16_t time_factor)
{
    const double minutes = VSH_Counters[channel] / 60.0;
    const double tau = std::max(time_factor / 10.0, 1.0);
    const double width = (static_cast<double>(maximum) - minimum) / (minutes / tau + 1.0) + minimum;
    return static_cast<uint16_t>(static_cast<int32_t>(width));
}
