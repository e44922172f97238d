// A fault soak of one configuration: the seed's timeline played on the long run, every minute
// checked against the soak's rules.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "long_run.h"
#include "soak_rules.h"
#include "soak_timeline.h"

struct SoakReport {
    SoakTimeline timeline;
    LongRunReport run;
    std::vector<SoakBreach> breaches;

    // No rule broken and nothing reported by the firmware.
    bool Passed() const { return breaches.empty() && run.reports.empty(); }
};

// Runs the soak of `seed` on `configuration` with its images in `folder` (which must exist), faults
// coming for `fault_seconds`, the controller started with `settings`.
SoakReport SOAK_Run(uint64_t seed, int configuration, const std::string& folder,
                    uint32_t fault_seconds = SOAK_FAULT_SECONDS, const SoakSettings& settings = {});

// The soak's seed and configuration and the run's summary, its timeline, each rule broken with the
// faults that led to it, and what the firmware reported.
std::vector<std::string> SOAK_Lines(const SoakReport& report);
