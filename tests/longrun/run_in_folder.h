// A long run in a temporary folder of its own, its figures and alerts printed into the test's log,
// and what the long-run tests put to the plant and read from the run.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "long_run.h"

LongRunReport RunInFolder(int configuration, uint32_t seconds, PlantFaults faults = {},
                          const Scenario& scenario = {});

// A configuration's test case name, "Configuration4".
std::string ConfigurationTestName(const ::testing::TestParamInfo<int>& info);

// The lines, each ended.
std::string Lines(const std::vector<std::string>& lines);

// The configuration's slider of sensor `variable` (an ID_SENSORS_... input) held at `tenths` of a
// degree from the start; at its cold end, as a user cuts a sensor off.
PlantFaults SensorHeld(int configuration, int variable, int16_t tenths);
PlantFaults SensorCutOff(int configuration, int variable);

// The room at the end of each minute of the run from controller second `from` on.
Range RoomFrom(const LongRunReport& report, double from);
// The run at the last whole minute by `second`.
const MinuteSample& At(const LongRunReport& report, double second);
