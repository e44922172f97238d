// A long run in a temporary folder of its own, its figures and alerts printed into the test's log.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "long_run.h"

LongRunReport RunInFolder(int configuration, uint32_t seconds, PlantFaults faults = {});

// The lines, each ended.
std::string Lines(const std::vector<std::string>& lines);
