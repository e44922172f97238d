// The long run of every configuration: it completes the start-up with alert detection on, runs
// its tasks, the plant sees compressors start and stop, hot water made and, on air/water plants,
// defrosts that end by temperature; the exercise run comes, the modulated compressor's working
// frequency follows its signal, the firmware reports nothing and raises no alert its
// configuration does not expect, and the images give back the statistics the run stored. A
// broken sensor makes the run fail naming its alert.
#include "long_run.h"

#include <gtest/gtest.h>

#include <iostream>

#include "core/configuration.h"
#include "firmware_reset.h"
#include "temp_folder.h"

namespace {

// From Tuesday 20:00 to Wednesday 14:00: the cold night ices the coils, the weekly hot-water peak
// comes at 3:00 and the exercise run at noon.
constexpr uint32_t SPAN_SECONDS = 18 * 3600;
constexpr int MODULATED_CONFIGURATION = 0;

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

LongRunReport RunInFolder(int configuration, uint32_t seconds, std::optional<HeldSlider> held = std::nullopt)
{
    TempFolder folder("orvo-longrun-test");
    EXPECT_FALSE(folder.path.empty());
    const LongRunReport report = LONGRUN_Run(configuration, folder.path.string(), seconds, held);
    std::cout << LONGRUN_Summary(report) << "\n  " << LONGRUN_PlantFigures(report) << "\n"
              << Lines(LONGRUN_AlertLines(report));
    return report;
}

class LongRunTest : public FirmwareTest, public ::testing::WithParamInterface<int> {};

TEST_P(LongRunTest, RunsItsPlantAsInstalledWithoutUnexpectedAlertsAndKeepsItsStatistics)
{
    const int configuration = GetParam();
    const LongRunReport report = RunInFolder(configuration, SPAN_SECONDS);

    EXPECT_EQ(report.scheduled_configuration, configuration);
    EXPECT_TRUE(report.alert_detection);
    EXPECT_EQ(report.reports, std::vector<std::string>{});
    EXPECT_TRUE(LONGRUN_UnexpectedAlerts(report).empty()) << Lines(LONGRUN_AlertLines(report));
    EXPECT_TRUE(LONGRUN_Passed(report));
    EXPECT_GT(report.most_tick_handlers, 0);
    EXPECT_GE(report.plant.compressor_starts, 2u);
    EXPECT_GE(report.plant.run_times.count, 1u);
    EXPECT_GE(report.plant.stop_times.count, 1u);
    EXPECT_GE(report.plant.hot_water_cycles, 1u);
    EXPECT_EQ(report.controller.exercise_runs, 1u);

    const ControllerFigures& controller = report.controller;
    if (CONFIGURATION_IsIn(CONFIGURATIONS_AIR_WATER, static_cast<uint8_t>(configuration))) {
        EXPECT_GE(controller.defrosts.count, 1u);
        EXPECT_EQ(controller.defrosts.by_temperature, controller.defrosts.count);
    } else {
        EXPECT_EQ(controller.defrosts.count, 0u);
    }
    EXPECT_EQ(controller.highest_working_frequency > 0, configuration == MODULATED_CONFIGURATION);

    EXPECT_GT(report.starts_reopened, 0u);
    EXPECT_LE(report.starts_reopened, report.starts_at_end);
    EXPECT_GT(report.operating_reopened, 0u);
    EXPECT_LE(report.operating_reopened, report.operating_at_end);
}

INSTANTIATE_TEST_SUITE_P(EveryConfiguration, LongRunTest, ::testing::Range(0, 11),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Configuration" + std::to_string(info.param);
                         });

class LongRunFaultTest : public FirmwareTest {};

// The outdoor sensor's slider pushed to its cold end, as a user would: the sensor reads as cut
// off, and the run fails on the sensor alert, named with its text.
TEST_F(LongRunFaultTest, ABrokenSensorFailsTheRunNamingItsAlert)
{
    constexpr int CONFIGURATION = 1;
    constexpr HeldSlider OUTDOOR_AT_COLD_END{0, 1, -521};
    const LongRunReport report = RunInFolder(CONFIGURATION, 3600, OUTDOOR_AT_COLD_END);

    EXPECT_FALSE(LONGRUN_Passed(report));
    const std::vector<RaisedAlert> unexpected = LONGRUN_UnexpectedAlerts(report);
    ASSERT_EQ(unexpected.size(), 1u) << Lines(LONGRUN_AlertLines(report));
    EXPECT_EQ(unexpected[0].alert, aID_SENSOR_GT2_LOW_ERROR);
    EXPECT_EQ(LONGRUN_AlertLines(report)[0],
              "unexpected alert 2 (0.00 h, still active): Failure on sensor T2 outdoor");
}

}  // namespace
