// The fault soak in every configuration, sanitized: the first soak row of each, faults coming for
// six hours and the house given its time to come back, every rule holding in every minute and the
// firmware reporting nothing. Every row is played by the optimised program (ctest's soak-rows);
// longer soaks and more seeds run by hand: scripts/longrun --soak FIRST-LAST; every mend reverted
// in turn against the rows: scripts/soak-mutants.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <iterator>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "firmware_reset.h"
#include "run_in_folder.h"
#include "soak.h"
#include "soak_rows.h"
#include "temp_folder.h"

void PrintTo(const SoakRow& row, std::ostream* out)
{
    *out << "configuration " << row.configuration << ", seed " << row.seed;
}

namespace {

class SoakTest : public FirmwareTest, public ::testing::WithParamInterface<SoakRow> {};

TEST_P(SoakTest, EveryRuleHoldsInEveryMinute)
{
    const SoakRow& test = GetParam();
    TempFolder folder("orvo-soak-test");
    ASSERT_FALSE(folder.path.empty());
    const SoakReport report =
        SOAK_Run(test.seed, test.configuration, folder.path.string(), test.fault_seconds, test.settings);
    std::cout << (test.found ? std::string("found before its mend: ") + test.found + "\n" : "")
              << Lines(SOAK_Lines(report));
    EXPECT_EQ(SOAK_BreachLines(report.timeline, report.breaches), std::vector<std::string>{});
    EXPECT_EQ(report.run.reports, std::vector<std::string>{});
}

// The program names each soak's folder by its seed and configuration.
TEST(SoakRowsTest, EachSeedIsPlayedOnceInAConfiguration)
{
    const std::span<const SoakRow> rows = SOAK_Rows();
    for (auto row = rows.begin(); row != rows.end(); ++row) {
        EXPECT_EQ(std::find_if(std::next(row), rows.end(),
                               [&](const SoakRow& later) {
                                   return later.seed == row->seed && later.configuration == row->configuration;
                               }),
                  rows.end())
            << ::testing::PrintToString(*row);
    }
}

// The first row of each configuration.
std::vector<SoakRow> FirstRows()
{
    std::vector<SoakRow> rows;
    for (const SoakRow& row : SOAK_Rows()) {
        if (std::ranges::none_of(rows, [&](const SoakRow& kept) { return kept.configuration == row.configuration; })) {
            rows.push_back(row);
        }
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakTest, ::testing::ValuesIn(FirstRows()),
                         [](const ::testing::TestParamInfo<SoakRow>& info) {
                             return "Configuration" + std::to_string(info.param.configuration) + "Seed" +
                                    std::to_string(info.param.seed);
                         });

}  // namespace
