// A fixed PC clock for firmware tests: what the controller's real-time clock reads until a test
// sets another reading.
#pragma once

#include "hal/hal.h"

inline HAL_ClockReading test_pc_clock{};

inline void SetPcClock(const HAL_ClockReading& reading)
{
    test_pc_clock = reading;
    HAL_Services services{};
    services.read_clock = [](HAL_ClockReading* out) { *out = test_pc_clock; };
    HAL_Install(services);
}
