// The controller's millisecond tick driven from real time: a coarse host timer calls the pump,
// which measures the time since its last call on a fine clock and calls the firmware's tick
// table once for every 16 ms of it, catching up at most two seconds after a stall.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

// A monotonic counter and its rate.
class TickClock {
public:
    virtual ~TickClock() = default;
    // Counts per second; 0 when the clock has no fine counter.
    virtual int64_t Frequency() = 0;
    virtual int64_t Now() = 0;
};

// The steady clock of the C++ library, in nanoseconds.
class SteadyTickClock final : public TickClock {
public:
    int64_t Frequency() override;
    int64_t Now() override;
};

class TickPump {
public:
    static constexpr int64_t TICK_MILLISECONDS = 16;
    static constexpr int64_t MAX_CATCH_UP_SECONDS = 2;

    TickPump(TickClock& clock, std::function<void()> dispatch);

    // One timer event. The first reads the clock's rate and the second its count, and neither
    // dispatches; a clock without a fine counter dispatches twice per event instead.
    void OnTimer();

private:
    TickClock& clock;
    std::function<void()> dispatch;
    int64_t PerfFrequency = 0;
    std::optional<int64_t> PerfLastCount;
    int64_t TickBacklog = 0;  // real time not yet dispatched, in counts x 1000
};
