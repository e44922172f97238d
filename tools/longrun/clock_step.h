// Clock arithmetic for the long run: a clock reading some seconds on or back, and the user
// setting the controller's date and time by such a step.
#pragma once

#include <cstdint>

#include "hal/hal.h"

// The reading `seconds` after `reading` (before it when negative), weekday included.
HAL_ClockReading ClockAfter(const HAL_ClockReading& reading, int64_t seconds);

// The user sets the controller's date and time `seconds` on from what its clock shows (back when
// negative), as the date and time screens or a service tool set them.
void StepControllerClock(int32_t seconds);
