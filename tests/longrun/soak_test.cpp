// The fault soak in every configuration: a few seeds each, faults coming for six hours and the house
// given its time to come back, every rule holding in every minute and the firmware reporting
// nothing. Among the seeds are those whose soak found a fault mended since. Longer soaks and more
// seeds run by hand: scripts/longrun --soak FIRST-LAST.
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "firmware_reset.h"
#include "run_in_folder.h"
#include "soak.h"
#include "temp_folder.h"

namespace {

constexpr uint32_t FAULT_SECONDS = 6 * 3600;

// `found`: what the seed's soak found before it was mended (null for a seed that found nothing).
struct SoakCase {
    int configuration;
    uint64_t seed;
    const char* found = nullptr;
};

void PrintTo(const SoakCase& test, std::ostream* out)
{
    *out << "configuration " << test.configuration << ", seed " << test.seed;
}

constexpr const char* EXERCISE_STILL_WATER =
    "the exercise run stopped the heat carrier of a unit whose heater stood in for it: still water heated";
const SoakCase CASES[] = {
    {0, 3, "a heater stage chattered on a signal hovering at its share"},
    {0, 33, EXERCISE_STILL_WATER},
    {0, 96, "a power cut left the heater stages closed with the heat carrier stopped: the unit's water boiled"},
    {1, 1},
    {1, 13, EXERCISE_STILL_WATER},
    {2, 1},
    {2, 2},
    {3, 1},
    {3, 2},
    {4, 1},
    {4, 19, EXERCISE_STILL_WATER},
    {5, 1},
    {5, 2},
    {6, 1},
    {6, 35, EXERCISE_STILL_WATER},
    {7, 1},
    {7, 2},
    {8, 1},
    {8, 2},
    {9, 1},
    {9, 2},
    {10, 1},
    {10, 2},
};

class SoakTest : public FirmwareTest, public ::testing::WithParamInterface<SoakCase> {};

TEST_P(SoakTest, EveryRuleHoldsInEveryMinute)
{
    const SoakCase& test = GetParam();
    TempFolder folder("orvo-soak-test");
    ASSERT_FALSE(folder.path.empty());
    const SoakReport report = SOAK_Run(test.seed, test.configuration, folder.path.string(), FAULT_SECONDS);
    std::cout << (test.found ? std::string("found before its mend: ") + test.found + "\n" : "")
              << Lines(SOAK_Lines(report));
    EXPECT_EQ(SOAK_BreachLines(report.timeline, report.breaches), std::vector<std::string>{});
    EXPECT_EQ(report.run.reports, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<SoakCase>& info) {
                             return "Configuration" + std::to_string(info.param.configuration) + "Seed" +
                                    std::to_string(info.param.seed);
                         });

}  // namespace
