// The scenario's timed events that reach the controller itself: the user setting its date and
// time (across midnight, a month's and a year's end, back an hour), and a power cut that closes
// its images and opens them again at the power-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "clock_step.h"
#include "core/datetime.h"
#include "core/sysvar/sysvar.h"
#include "firmware_reset.h"
#include "run_in_folder.h"

namespace {

constexpr uint32_t MINUTE = 60;
constexpr int32_t HOUR = 3600;

struct ClockStepCase {
    Date date;
    TimeOfDay time;
    int32_t seconds;
    Date set_date;
    TimeOfDay set_time;
};

// Across midnight, a month's end, into a leap day, across a year's end, back an hour into the
// month before, back a year.
const ClockStepCase CLOCK_STEPS[] = {
    {{27, 1, 12, 2}, {23, 30, 0}, HOUR, {27, 1, 13, 3}, {0, 30, 0}},
    {{27, 1, 31, 7}, {23, 7, 0}, 24 * HOUR, {27, 2, 1, 1}, {23, 7, 0}},
    {{28, 2, 28, 1}, {22, 0, 30}, 2 * HOUR, {28, 2, 29, 2}, {0, 0, 30}},
    {{27, 12, 31, 5}, {23, 59, 59}, 1, {28, 1, 1, 6}, {0, 0, 0}},
    {{27, 3, 1, 1}, {0, 30, 0}, -HOUR, {27, 2, 28, 7}, {23, 30, 0}},
    {{27, 1, 12, 2}, {20, 0, 0}, -365 * 24 * HOUR, {26, 1, 12, 1}, {20, 0, 0}},
};

class ClockStepTest : public FirmwareTest {};

TEST_F(ClockStepTest, SetsTheControllersDateWeekdayAndTime)
{
    for (const ClockStepCase& step : CLOCK_STEPS) {
        SCOPED_TRACE(step.seconds);
        DATETIME_date = step.date;
        DATETIME_time = step.time;
        StepControllerClock(step.seconds);
        EXPECT_EQ(DATETIME_date, step.set_date);
        EXPECT_EQ(DATETIME_time, step.set_time);
    }
}

constexpr int ELECTRIC_BRINE = 1;

class ScenarioStepTest : public FirmwareTest {};

// The run starts Tuesday 20:00; set on seven hours, the controller's clock reaches the weekly
// hot-water peak of Wednesday 3:00 at once.
TEST_F(ScenarioStepTest, TheUsersClockStepReachesTheController)
{
    Scenario scenario;
    scenario.clock_steps = {{MINUTE, 7 * HOUR}};
    const LongRunReport report = RunInFolder(ELECTRIC_BRINE, 10 * MINUTE, {}, scenario);
    ASSERT_EQ(report.controller.peaks.size(), 1u);
    EXPECT_EQ(report.controller.peaks[0].weekday, 3);
    EXPECT_EQ(report.reports, std::vector<std::string>{});
}

// The compressor stops with the mains and starts again only after the power-up, which the boot
// counter counts, and the controller runs its configuration as before.
TEST_F(ScenarioStepTest, APowerCutStopsTheControllerUntilItsPowerUp)
{
    constexpr uint32_t CUT = 20 * MINUTE;
    constexpr uint32_t CUT_LENGTH = 2 * MINUTE;
    constexpr uint32_t SPAN = CUT + CUT_LENGTH + 15 * MINUTE;
    constexpr double STOPPED_WITHIN = 5.0;
    Scenario scenario;
    scenario.power_cuts = {{CUT, CUT_LENGTH}};
    const LongRunReport unbroken = RunInFolder(ELECTRIC_BRINE, SPAN);
    const uint32_t power_ups = variable.CPU_BOOT_COUNTER;
    const LongRunReport cut = RunInFolder(ELECTRIC_BRINE, SPAN, {}, scenario);
    EXPECT_EQ(variable.CPU_BOOT_COUNTER, power_ups + 1);

    bool running = false;
    bool started_again = false;
    for (const CompressorSwitch& change : cut.compressor_switches) {
        if (change.second > CUT + STOPPED_WITHIN && change.second < CUT + CUT_LENGTH) {
            ADD_FAILURE() << "compressor switched at " << change.second << " s within the power cut";
        }
        if (change.second <= CUT + STOPPED_WITHIN) {
            running = change.running;
        }
        started_again |= change.second >= CUT + CUT_LENGTH && change.running;
    }
    EXPECT_FALSE(running) << "still running after the mains went off";
    EXPECT_TRUE(started_again);
    EXPECT_EQ(cut.scheduled_configuration, ELECTRIC_BRINE);
    EXPECT_TRUE(cut.alert_detection);
    EXPECT_EQ(cut.reports, std::vector<std::string>{});
    EXPECT_EQ(unbroken.reports, std::vector<std::string>{});
}

}  // namespace
