// Real time into tick calls.
#include "hostcore/tick_pump.h"

#include <algorithm>
#include <chrono>
#include <utility>

int64_t SteadyTickClock::Frequency()
{
    return std::chrono::steady_clock::period::den / std::chrono::steady_clock::period::num;
}

int64_t SteadyTickClock::Now()
{
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

TickPump::TickPump(TickClock& clock, std::function<void()> dispatch) : clock(clock), dispatch(std::move(dispatch)) {}

void TickPump::OnTimer()
{
    if (PerfFrequency == 0) {
        PerfFrequency = clock.Frequency();
        if (PerfFrequency == 0) {
            dispatch();
            dispatch();
        }
        return;
    }
    const int64_t now = clock.Now();
    if (PerfLastCount) {
        // A reading not past the previous one is no time at all: a coarse clock can repeat a
        // count, and taking that for a wrapped counter would burst two seconds of ticks.
        const int64_t elapsed = std::clamp<int64_t>(now - *PerfLastCount, 0, MAX_CATCH_UP_SECONDS * PerfFrequency);
        TickBacklog += elapsed * 1000;
        const int64_t perTick = TICK_MILLISECONDS * PerfFrequency;
        while (TickBacklog >= perTick) {
            TickBacklog -= perTick;
            dispatch();
        }
    }
    PerfLastCount = now;
}
