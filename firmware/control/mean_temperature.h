// The slow mean of a temperature that a module compares with its previous value to see it rise:
// each second's sample is taken, three samples that agree within 0.5 K enter a first-order
// filter, and a new mean is published every ninth sample. The pool and the additional heat each
// keep a filter of their own.
#pragma once

#include <cstdint>

// Both published values at this mark restart the filter at 20.0 °C with its next sample.
constexpr int16_t MEAN_TEMPERATURE_RESTART = 4095;

struct MeanTemperatureFilter {
    float state;       // degrees
    float samples[3];  // degrees, the last three seconds
    uint8_t count;     // samples since the last publication
    int16_t current;   // tenths, the last published mean
    int16_t previous;  // tenths, the mean published before it
};

// Marks the filter for a restart at its next sample.
void MEAN_TEMPERATURE_Restart(MeanTemperatureFilter& filter);
// One second's sample in tenths of a degree.
void MEAN_TEMPERATURE_Sample(MeanTemperatureFilter& filter, int16_t temperature);
// The last published mean is above the one before it.
bool MEAN_TEMPERATURE_IsRising(const MeanTemperatureFilter& filter);
