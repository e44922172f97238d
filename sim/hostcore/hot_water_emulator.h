// What the hot-water emulator window shows and sets, without its widgets: the tank chart's
// series and sample counter, the labels of the four units, the extra hot water and the peak
// program, the typed boost settings, and cutting the warm-keeping time short.
#pragma once

#include <cstdint>
#include <span>

#include "hostcore/emulator_values.h"

// Series1 "Start", Series2 "Stopp", Series4 "GT3", Series6 "Behov".
extern const std::span<const EmulatorSeries> HOT_WATER_SERIES;
// The labels of units E21..E24, then those of the extra hot water and the peak program.
extern const std::span<const EmulatorLabelGroup> HOT_WATER_LABEL_GROUPS;
// The boost's stop temperature and its time in hours.
extern const std::span<const EmulatorEdit> HOT_WATER_EDITS;

// The demand step under the temperatures: 44 with unit E22's request, 42 with E21's, else 40.
double HotWaterDemandLevel();

// The sample number of the tank chart: one more each second, 0 again after 1000, where the
// chart is cleared.
class HotWaterSampleCounter {
public:
    uint32_t Next() { return counter = WrapChartX(counter + 1); }

private:
    uint32_t counter = 0;
};

// "Nolla": the warm-keeping time of a peak-program run is over at once; the hot-water module
// ends the run at its next turn.
void EndPeakWarmKeeping();
