// Periods and sampled ranges.
#include "tally.h"

#include <algorithm>
#include <utility>

void Durations::Add(double seconds)
{
    shortest = count == 0 ? seconds : std::min(shortest, seconds);
    total += seconds;
    ++count;
}

void Range::Add(double value)
{
    Add(Range{value, value, value, 1});
}

void Range::Add(const Range& other)
{
    if (other.samples == 0) {
        return;
    }
    lowest = samples == 0 ? other.lowest : std::min(lowest, other.lowest);
    highest = samples == 0 ? other.highest : std::max(highest, other.highest);
    sum += other.sum;
    samples += other.samples;
}

void Reversals::Add(int value)
{
    if (value_ == value) {
        return;
    }
    if (before_ == value) {
        ++count_;
    }
    before_ = value_;
    value_ = value;
}

int Reversals::Take() { return std::exchange(count_, 0); }

Range RangeFrom(const std::vector<Range>& hours, size_t from)
{
    Range range;
    for (size_t hour = from; hour < hours.size(); ++hour) {
        range.Add(hours[hour]);
    }
    return range;
}
