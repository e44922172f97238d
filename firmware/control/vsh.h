// The variable setpoint hysteresis that starts and stops the compressors: a start/stop band per
// channel that is widest right after its request switched and narrows the longer the request
// keeps its state.
#pragma once

#include <cstdint>

// Channels 0..3 watch the pool requests of units E21..E24, channels 4..7 their heating requests.
constexpr uint8_t VSH_CHANNEL_COUNT = 8;
constexpr uint8_t VSH_CHANNEL_POOL = 0;
constexpr uint8_t VSH_CHANNEL_HEATING = 4;

// Seconds since each channel's request last switched, stopping at 65535.
extern uint16_t VSH_Counters[VSH_CHANNEL_COUNT];

// Zeroes the counters and counts them on with the clock's seconds; started before every task
// and stopped after them.
void VSH_Init();
void VSH_Exit();
void VSH_SecondTick();
void VSH_ResetCounter(uint8_t channel);
// The band width in tenths of a kelvin: `maximum` right after a reset, halfway to `minimum`
// after `time_factor` tenths of a minute (at least one minute), approaching `minimum` after.
uint16_t VSH_CalcHysteresis(uint8_t channel, uint16_t minimum, uint16_t maximum, uint16_t time_factor);
