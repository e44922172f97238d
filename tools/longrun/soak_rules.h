// What must hold in every minute of a fault soak, whatever its faults: a table of rules, each a
// predicate over the minute's sample and the minutes before it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "long_run.h"
#include "soak_timeline.h"

// A rule broken in a minute of the run, and what broke it.
struct SoakBreach {
    size_t minute;
    const char* rule;
    std::string detail;
};

// Every rule in every minute of the run.
std::vector<SoakBreach> SOAK_Check(const SoakTimeline& timeline, const LongRunReport& report);

// Each spell of a rule broken in minutes one after another, once: its first and last minute, what
// broke it first, and the faults that had begun by the end of its first minute and were on then or
// had cleared within the hours before.
std::vector<std::string> SOAK_BreachLines(const SoakTimeline& timeline, const std::vector<SoakBreach>& breaches);
