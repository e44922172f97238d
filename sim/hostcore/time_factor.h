// The time factor: how many controller milliseconds one millisecond tick stands for, while the
// tick itself keeps to real time. The boards go on sending in real time, so the board time-out
// grows with the factor (up to a byte's worth of controller seconds).
#pragma once

constexpr int TIME_FACTOR_MIN = 1;
constexpr int TIME_FACTOR_MAX = 60;
// The host's tick timer; the firmware's tick stands for half of it at factor 1.
constexpr int RTI_TIMER_INTERVAL_MS = 32;

// Tick period and board time-out for the factor, and every present board of the main set
// given the new time-out at once (an absent board stays absent).
void ApplyTimeFactor(int factor);
