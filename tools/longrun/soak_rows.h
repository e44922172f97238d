// The soaks ctest runs and scripts/soak-mutants plays against each mend reverted: a few seeds for
// every configuration, faults coming for six hours, among them the seeds whose soak found a fault
// that was mended since.
#pragma once

#include <cstdint>
#include <span>

#include "soak_timeline.h"

constexpr uint32_t SOAK_ROW_FAULT_SECONDS = 6 * 3600;

struct SoakRow {
    int configuration;
    uint64_t seed;
    const char* found = nullptr;  // what the seed's soak found before its mend (null: nothing)
    uint32_t fault_seconds = SOAK_ROW_FAULT_SECONDS;  // a row found on a whole day of faults keeps its day
    SoakSettings settings{};  // what the controller starts with beyond the installer's settings
};

std::span<const SoakRow> SOAK_Rows();
