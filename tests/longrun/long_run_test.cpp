// The long run of every configuration: it powers up and runs its tasks, the
// plant sees compressors start and stop and hot water made, the firmware reports nothing (no
// assertion, no message, no tick-handler table overflow), and the images give back the
// statistics the run stored.
#include "long_run.h"

#include <gtest/gtest.h>

#include <iostream>

#include "firmware_reset.h"
#include "temp_folder.h"

namespace {

// Two days, as the documented long run: hot water is made many times, the compressors cycle in
// heating, and states that turn up only after more than a day are met.
constexpr uint32_t SPAN_SECONDS = 48 * 3600;

class LongRunTest : public FirmwareTest, public ::testing::WithParamInterface<int> {};

TEST_P(LongRunTest, RunsItsPlantWithoutReportsAndKeepsItsStatistics)
{
    const int configuration = GetParam();
    TempFolder folder("orvo-longrun-test");
    ASSERT_FALSE(folder.path.empty());
    const LongRunReport report = LONGRUN_Run(configuration, folder.path.string(), SPAN_SECONDS);
    std::cout << LONGRUN_Summary(report) << "\n";

    EXPECT_EQ(report.scheduled_configuration, configuration);
    EXPECT_EQ(report.reports, std::vector<std::string>{});
    EXPECT_GT(report.most_tick_handlers, 0);
    EXPECT_GE(report.plant.compressor_starts, 1u);
    EXPECT_GE(report.plant.compressor_stops, 2u);
    EXPECT_GE(report.plant.hot_water_cycles, 1u);
    EXPECT_GT(report.starts_reopened, 0u);
    EXPECT_LE(report.starts_reopened, report.starts_at_end);
    EXPECT_GT(report.operating_reopened, 0u);
    EXPECT_LE(report.operating_reopened, report.operating_at_end);
}

INSTANTIATE_TEST_SUITE_P(EveryConfiguration, LongRunTest, ::testing::Range(0, 11),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Configuration" + std::to_string(info.param);
                         });

}  // namespace
