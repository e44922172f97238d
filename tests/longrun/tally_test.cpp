/*
 * Feeds short series of samples to a Reversals and checks the count that Take hands back and
 * clears.
 */
#include "tally.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ReversalsTest, CountsOnlyReturnsToTheValueHeldJustBefore)
{
    struct Case {
        const char* what;
        std::vector<int> values;
        int reversals;
    };
    // In 2, 1, 2, 1, 2, 1 each sample from the third on is a return, hence 4; the repeated 1 in 2,
    // 1, 1, 2 does not hide the return.
    const Case cases[] = {
        {"a value held", {2, 2, 2}, 0},
        {"a turn through several states", {10, 1, 4, 5, 10}, 0},
        {"back once", {2, 1, 1, 2}, 1},
        {"flapping on every sample", {2, 1, 2, 1, 2, 1}, 4},
        {"back to an older value", {1, 2, 3, 1}, 0},
    };
    for (const Case& c : cases) {
        Reversals reversals;
        for (int value : c.values) {
            reversals.Add(value);
        }
        EXPECT_EQ(reversals.Take(), c.reversals) << c.what;
        EXPECT_EQ(reversals.Take(), 0) << c.what << ", taken again";
    }
}

TEST(ReversalsTest, ATakeKeepsTheValuesSoThatAFlapAcrossItCounts)
{
    Reversals reversals;
    reversals.Add(2);
    reversals.Add(1);
    EXPECT_EQ(reversals.Take(), 0);
    // Completes 2, 1, 2, whose first two values came before the earlier take.
    reversals.Add(2);
    EXPECT_EQ(reversals.Take(), 1);
}
