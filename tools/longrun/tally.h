// What the long run tallies: periods and their lengths, and sampled temperatures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// How many periods of a kind and how long they lasted, in seconds.
struct Durations {
    uint32_t count = 0;
    double shortest = 0.0;
    double total = 0.0;

    void Add(double seconds);
    double Mean() const { return count > 0 ? total / count : 0.0; }
};

// The lowest, highest and mean of sampled values.
struct Range {
    double lowest = 0.0;
    double highest = 0.0;
    double sum = 0.0;
    uint32_t samples = 0;

    void Add(double value);
    void Add(const Range& other);
    double Mean() const { return samples > 0 ? sum / samples : 0.0; }
};

// How often a sampled value went back to the one it held before its last change (A, B, then A
// again): a state that settles does so now and then, one that flaps does on every evaluation.
class Reversals {
public:
    void Add(int value);
    // The reversals since the last take.
    int Take();

private:
    std::optional<int> value_;
    std::optional<int> before_;
    int count_ = 0;
};

// The ranges of hours `from` onwards joined.
Range RangeFrom(const std::vector<Range>& hours, size_t from);
