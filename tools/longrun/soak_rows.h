// The soaks ctest runs and scripts/soak-mutants plays against each mend reverted: a few seeds for
// every configuration, faults coming for six hours, among them the seeds whose soak found a fault
// that was mended since.
#pragma once

#include <cstdint>
#include <span>

struct SoakRow {
    int configuration;
    uint64_t seed;
    const char* found = nullptr;  // what the seed's soak found before its mend (null: nothing)
};

constexpr uint32_t SOAK_ROW_FAULT_SECONDS = 6 * 3600;

std::span<const SoakRow> SOAK_Rows();
