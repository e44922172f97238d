// The long run of every configuration: it completes the start-up with alert detection on, runs
// its tasks, and the controller regulates the plant as a heating engineer expects: the room near
// its setpoint once settled, the tank charged a few times a day and never cold, each unit starting
// no more than three times an hour, the air/water units defrosting, the fixed-temperature plants
// heating the house through their mixing valve, the weekly hot-water peak reaching 65 degrees where
// the plant has electric hot-water heat; the exercise run comes, the modulated compressor's
// working frequency follows its signal, the firmware reports nothing and raises no alert its
// configuration does not expect, and the images give back the statistics the run stored. A broken
// sensor makes the run fail naming its alert; a mixing valve stuck shut leaves the house cold.
#include "long_run.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/configuration.h"
#include "firmware_reset.h"
#include "run_in_folder.h"

namespace {

// From Tuesday 20:00 to Wednesday 14:00: the cold night ices the coils, the weekly hot-water peak
// comes at 3:00 and the exercise run at noon.
constexpr uint32_t SPAN_SECONDS = 18 * 3600;
constexpr int MODULATED_CONFIGURATION = 0;
constexpr int FIXED_TEMPERATURE_CONFIGURATION = 3;
// The room once settled: from this hour its mean lies within a kelvin of the setpoint and it never
// strays two.
constexpr size_t SETTLED_HOUR = 6;
constexpr double ROOM_MEAN_BAND = 1.0;
constexpr double ROOM_BAND = 2.0;
// The tank's sensor never below 40 degrees (hot water at the tap) nor above 70; two to eight
// charges a day, 1 to 6 in the span.
constexpr double TANK_LOWEST = 40.0;
constexpr double TANK_HIGHEST = 70.0;
constexpr uint32_t FEWEST_CHARGES = 1;
constexpr uint32_t MOST_CHARGES = 6;
constexpr double MOST_STARTS_AN_HOUR = 3.0;

bool In(ConfigurationSet set, int configuration)
{
    return CONFIGURATION_IsIn(set, static_cast<uint8_t>(configuration));
}

// Started as installed, nothing reported, no unexpected alert, the statistics kept.
void ExpectRunAsInstalled(const LongRunReport& report)
{
    const int configuration = report.configuration;
    EXPECT_EQ(report.scheduled_configuration, configuration);
    EXPECT_TRUE(report.alert_detection);
    EXPECT_EQ(report.reports, std::vector<std::string>{});
    EXPECT_TRUE(LONGRUN_UnexpectedAlerts(report).empty()) << Lines(LONGRUN_AlertLines(report));
    EXPECT_TRUE(LONGRUN_Passed(report));
    EXPECT_GT(report.most_tick_handlers, 0);
    EXPECT_EQ(report.controller.highest_working_frequency > 0, configuration == MODULATED_CONFIGURATION);
    // The exercise run starts only from idle: the modulated unit and a real-estate plant under load
    // may run through the exercise hour.
    if (In(CONFIGURATIONS_MODULATED | CONFIGURATIONS_REAL_ESTATE, configuration)) {
        EXPECT_LE(report.controller.exercise_runs, 1u);
    } else {
        EXPECT_EQ(report.controller.exercise_runs, 1u);
    }

    EXPECT_GT(report.starts_reopened, 0u);
    EXPECT_LE(report.starts_reopened, report.starts_at_end);
    EXPECT_GT(report.operating_reopened, 0u);
    EXPECT_LE(report.operating_reopened, report.operating_at_end);
}

// The room settles near its setpoint, the tank is charged a few times a day and never runs cold,
// and no unit starts more than three times an hour.
void ExpectRoomAndTankHeld(const LongRunReport& report)
{
    const PlantCounts& plant = report.plant;

    const Range room = RangeFrom(plant.room_by_hour, SETTLED_HOUR);
    EXPECT_NEAR(room.Mean(), report.room_setpoint, ROOM_MEAN_BAND);
    EXPECT_GT(room.lowest, report.room_setpoint - ROOM_BAND);
    EXPECT_LT(room.highest, report.room_setpoint + ROOM_BAND);

    const Range tank = RangeFrom(plant.tank_by_hour, 0);
    EXPECT_GT(tank.lowest, TANK_LOWEST);
    EXPECT_LT(tank.highest, TANK_HIGHEST);
    EXPECT_GE(plant.hot_water_charges, FEWEST_CHARGES);
    EXPECT_LE(plant.hot_water_charges, MOST_CHARGES);

    EXPECT_GE(report.Units(), 1);
    for (int unit = 0; unit < report.Units(); ++unit) {
        SCOPED_TRACE("E2" + std::to_string(unit + 1));
        const UnitCounts& counts = plant.units[unit];
        EXPECT_GE(counts.starts, 1u);
        EXPECT_LE(counts.starts, MOST_STARTS_AN_HOUR * SPAN_SECONDS / 3600);
        // Every start begins a run that either ended or is still going at the end.
        ASSERT_TRUE(counts.going.has_value());
        EXPECT_EQ(counts.run_times.count + (counts.going->running ? 1u : 0u), counts.starts);
    }
}

// Every air/water unit defrosts in the cold night, nearly always until its coil is warm, never cut
// short by a cold condenser; the fixed-temperature plants drive their mixing valve both ways; the
// weekly peak reaches 65 degrees where the plant has electric hot-water heat and fails in the
// fixed-temperature plants.
void ExpectDefrostsValveAndPeak(const LongRunReport& report)
{
    const int configuration = report.configuration;
    const ControllerFigures& controller = report.controller;

    for (int unit = 0; unit < report.Units(); ++unit) {
        SCOPED_TRACE("E2" + std::to_string(unit + 1));
        const DefrostCounts& defrosts = controller.defrosts[unit];
        if (In(CONFIGURATIONS_AIR_WATER, configuration)) {
            EXPECT_GE(defrosts.count, 1u);
            EXPECT_GE(defrosts.by_temperature * 4, defrosts.count * 3);
            EXPECT_EQ(defrosts.by_condenser, 0u);
        } else {
            EXPECT_EQ(defrosts.count, 0u);
        }
    }

    const PlantCounts& plant = report.plant;
    if (In(CONFIGURATIONS_FIXED_TEMPERATURE, configuration)) {
        EXPECT_GT(plant.valve_opening, 0.0);
        EXPECT_GT(plant.valve_closing, 0.0);
        EXPECT_GT(plant.valve_widest, 0.1);
    } else if (In(CONFIGURATIONS_ELECTRIC, configuration)) {
        EXPECT_EQ(plant.valve_widest, 0.0);
    }

    const bool electric_hot_water = In(CONFIGURATIONS_ELECTRIC, configuration);
    if (electric_hot_water || In(CONFIGURATIONS_FIXED_TEMPERATURE, configuration)) {
        ASSERT_EQ(controller.peaks.size(), 1u);
        EXPECT_EQ(controller.peaks[0].reached, electric_hot_water);
    } else {
        EXPECT_TRUE(controller.peaks.empty());
    }
}

class LongRunTest : public FirmwareTest, public ::testing::WithParamInterface<int> {};

TEST_P(LongRunTest, RegulatesItsPlantAsInstalledWithoutUnexpectedAlertsAndKeepsItsStatistics)
{
    const LongRunReport report = RunInFolder(GetParam(), SPAN_SECONDS);
    ExpectRunAsInstalled(report);
    ExpectRoomAndTankHeld(report);
    ExpectDefrostsValveAndPeak(report);
}

INSTANTIATE_TEST_SUITE_P(EveryConfiguration, LongRunTest, ::testing::Range(0, 11), ConfigurationTestName);

class LongRunFaultTest : public FirmwareTest {};

// The outdoor sensor's slider pushed to its cold end, as a user would: the sensor reads as cut
// off, and the run fails on the sensor alert, named with its text.
TEST_F(LongRunFaultTest, ABrokenSensorFailsTheRunNamingItsAlert)
{
    constexpr int CONFIGURATION = 1;
    constexpr HeldSlider OUTDOOR_AT_COLD_END{0, 1, SLIDER_CUT_OFF};
    const LongRunReport report = RunInFolder(CONFIGURATION, 3600, {OUTDOOR_AT_COLD_END});

    EXPECT_FALSE(LONGRUN_Passed(report));
    const std::vector<RaisedAlert> unexpected = LONGRUN_UnexpectedAlerts(report);
    ASSERT_EQ(unexpected.size(), 1u) << Lines(LONGRUN_AlertLines(report));
    EXPECT_EQ(unexpected[0].alert, aID_SENSOR_GT2_LOW_ERROR);
    EXPECT_EQ(LONGRUN_AlertLines(report)[0],
              "unexpected alert 2 (0.00 h, still active): Failure on sensor T2 outdoor");
}

// A fixed-temperature plant whose mixing valve never opens gives the house no heat: the room falls
// out of its band however the controller drives the valve.
TEST_F(LongRunFaultTest, AMixingValveStuckShutLeavesTheHouseCold)
{
    constexpr uint32_t SPAN = 10 * 3600;
    PlantFaults faults;
    faults.valve_stuck_shut = true;
    const LongRunReport report = RunInFolder(FIXED_TEMPERATURE_CONFIGURATION, SPAN, faults);

    EXPECT_GT(report.plant.valve_opening, 0.0);
    EXPECT_EQ(report.plant.valve_widest, 0.0);
    EXPECT_LT(RangeFrom(report.plant.room_by_hour, SETTLED_HOUR).Mean(),
              report.room_setpoint - ROOM_MEAN_BAND);
}

// A unit's line names the run or stop still going on at the end beside those that ended, shows a
// run under a minute in seconds, and only the modulated unit's line gives a working frequency.
TEST(LongRunFigures, AUnitsLineShowsShortRunsAndThePeriodStillGoingOn)
{
    struct Case {
        std::vector<double> runs;
        std::vector<double> stops;
        std::optional<OpenPeriod> going;
        const char* line;
    };
    const Case cases[] = {
        {{19, 1781}, {7200}, OpenPeriod{true, 45.9 * 3600},
         "E21: 3 starts (0.06 an hour), runs shortest 19 s mean 15 min, one still going after 45.9 h, "
         "stops shortest 120 min mean 120 min"},
        {{19, 1781}, {7200}, OpenPeriod{false, 50},
         "E21: 2 starts (0.04 an hour), runs shortest 19 s mean 15 min, "
         "stops shortest 120 min mean 120 min, one still going after 50 s"},
        {{}, {}, OpenPeriod{true, 48 * 3600},
         "E21: 1 starts (0.02 an hour), no run ended, one still going after 48.0 h, no stop ended"},
    };
    for (const Case& test : cases) {
        LongRunReport report;
        report.configuration = 1;
        report.controller_seconds = 48 * 3600;
        UnitCounts counts;
        counts.starts = static_cast<uint32_t>(test.runs.size()) + (test.going->running ? 1 : 0);
        for (double run : test.runs) {
            counts.run_times.Add(run);
        }
        for (double stop : test.stops) {
            counts.stop_times.Add(stop);
        }
        counts.going = test.going;
        report.plant.units = {counts};
        EXPECT_EQ(LONGRUN_PlantFigures(report)[1], test.line);
    }

    LongRunReport report;
    report.controller.highest_working_frequency = 90;
    for (int configuration : {MODULATED_CONFIGURATION, FIXED_TEMPERATURE_CONFIGURATION}) {
        report.configuration = configuration;
        const bool shown = LONGRUN_PlantFigures(report).back().ends_with("; working frequency up to 90 Hz");
        EXPECT_EQ(shown, configuration == MODULATED_CONFIGURATION) << "configuration " << configuration;
    }
}

}  // namespace
