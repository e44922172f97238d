// The slow mean temperature, in single precision as the controller computes it.
#include "control/mean_temperature.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int16_t kStartMean = 200;     // tenths, what a restarted filter publishes first
constexpr float kStartState = 20.0f;    // degrees
constexpr float kSteadySpread = 0.5f;   // K: three samples further apart do not enter the filter
constexpr float kKeep = 0.99f;          // share of the filter kept with each sample
constexpr float kTake = 0.01f;          // share each sample adds
constexpr uint8_t kSamplesPerBatch = 3;
constexpr uint8_t kSamplesPerMean = 9;

}  // namespace

void MEAN_TEMPERATURE_Restart(MeanTemperatureFilter& filter)
{
    filter.current = MEAN_TEMPERATURE_RESTART;
    filter.previous = MEAN_TEMPERATURE_RESTART;
}

void MEAN_TEMPERATURE_Sample(MeanTemperatureFilter& filter, int16_t temperature)
{
    if (filter.current == MEAN_TEMPERATURE_RESTART && filter.previous == MEAN_TEMPERATURE_RESTART) {
        filter.current = kStartMean;
        filter.previous = kStartMean;
        filter.state = kStartState;
        filter.count = 0;
    }
    filter.samples[filter.count % kSamplesPerBatch] = static_cast<float>(temperature) * 0.1f;
    ++filter.count;
    if (filter.count % kSamplesPerBatch != 0) {
        return;
    }
    const auto [lowest, highest] = std::minmax_element(std::begin(filter.samples), std::end(filter.samples));
    if (*highest - *lowest < kSteadySpread) {
        for (const float sample : filter.samples) {
            filter.state = filter.state * kKeep + sample * kTake;
        }
    }
    if (filter.count == kSamplesPerMean) {
        filter.count = 0;
        filter.previous = filter.current;
        filter.current = static_cast<int16_t>((filter.state + 0.05f) * 10.0f);
    }
}

bool MEAN_TEMPERATURE_IsRising(const MeanTemperatureFilter& filter) { return filter.current > filter.previous; }
