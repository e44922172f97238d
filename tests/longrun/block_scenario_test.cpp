// Blocks put to every configuration's plant as a heating engineer meets them: the grid operator's
// utility block, the external compressor block of a building's control system, and the outdoor
// sensor at -25 degrees, below the units' working area. Each stops every compressor within a
// minute (the outdoor stop once the sensor has followed) and keeps it stopped while it lasts;
// additional heat does what it is given for the block; when the block clears the compressors
// start again, each no sooner than its restart time after its stop, and the room comes back to
// its setpoint. Under the external block the real-estate plants' immersion heater, where it is
// fitted, keeps their shared tank warm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "core/sysvar/sysvar.h"
#include "core/value_codes.h"
#include "firmware_reset.h"
#include "long_run.h"
#include "run_in_folder.h"
#include "temp_folder.h"

namespace {

constexpr uint32_t MINUTE = 60;
constexpr uint32_t HOUR = 3600;
// The blocks begin while the units run their first heating: they start once the restart time
// after power-up (10 minutes as delivered) is done.
constexpr uint32_t BLOCK_START = 15 * MINUTE;
constexpr double FACTORY_RESTART_TIME = 10 * MINUTE;
constexpr double STOPPED_WITHIN = MINUTE;
// The sensor follows the air with half a minute's lag: from a winter evening's -3 degrees it
// passes the units' limit of -20 within another minute.
constexpr double OUTDOOR_SENSOR_LAG = MINUTE;
constexpr double BELOW_WORKING_AREA = -25.0;
// The room: within a kelvin of its setpoint while additional heat stands in for the units, and
// when the run ends back within half a kelvin or still rising (the floor heating takes hours to
// make up for a block that left the house without heat).
constexpr double ROOM_BAND = 1.0;
constexpr double ROOM_BACK = 0.5;

enum class Block { Utility, External, OutdoorStop };
// What additional heat does while the block lasts.
enum class Additional { Blocked, StandsIn, NotJudged };

struct BlockCase {
    Block block;
    const char* name;
    uint32_t length;
    uint32_t recovery;  // after the block clears
    Additional additional;
};

void PrintTo(const BlockCase& test, std::ostream* out) { *out << test.name; }

// The utility block in its factory setting ("Economy") blocks additional heat too; the external
// compressor block and the outdoor stop leave the house to additional heat alone. A block shorter
// than the restart time shows that the compressors wait for it. The outdoor stop ends half an hour
// after the sensor is back above the limit.
const BlockCase BLOCKS[] = {
    {Block::Utility, "UtilityBlock", 2 * HOUR, 4 * HOUR, Additional::Blocked},
    {Block::External, "ExternalCompressorBlock", 4 * HOUR, 4 * HOUR, Additional::StandsIn},
    {Block::External, "ShortExternalCompressorBlock", 5 * MINUTE, HOUR, Additional::NotJudged},
    {Block::OutdoorStop, "OutdoorStop", 4 * HOUR, 4 * HOUR, Additional::StandsIn},
};

Scenario ScenarioOf(const BlockCase& test)
{
    const uint32_t end = BLOCK_START + test.length;
    switch (test.block) {
    case Block::Utility:
        return {{{BLOCK_START, ID_EVU_1_ACTIVE, 1}, {end, ID_EVU_1_ACTIVE, std::nullopt}}, {}};
    case Block::External:
        return {{{BLOCK_START, ID_COMPRESSOR_EXTERN_BLOCKED, 1}, {end, ID_COMPRESSOR_EXTERN_BLOCKED, std::nullopt}},
                {}};
    case Block::OutdoorStop:
        return {{{0, ID_ENVELOPE_STOP_OUTDOOR_FUNCTION_ACTIVE, 1}},
                {{BLOCK_START, BELOW_WORKING_AREA}, {end, std::nullopt}}};
    }
    return {};
}

bool RunningAt(const LongRunReport& report, int unit, double second)
{
    bool running = false;
    for (const CompressorSwitch& change : report.compressor_switches) {
        if (change.second > second) {
            break;
        }
        if (change.unit == unit) {
            running = change.running;
        }
    }
    return running;
}

// The seconds at which `unit` switched to `running` within [from, to).
std::vector<double> SwitchesIn(const LongRunReport& report, int unit, bool running, double from, double to)
{
    std::vector<double> seconds;
    for (const CompressorSwitch& change : report.compressor_switches) {
        if (change.unit == unit && change.running == running && change.second >= from && change.second < to) {
            seconds.push_back(change.second);
        }
    }
    return seconds;
}

class BlockScenarioTest : public FirmwareTest, public ::testing::WithParamInterface<std::tuple<int, BlockCase>> {};

TEST_P(BlockScenarioTest, StopsEveryCompressorWhileItLastsAndRestartsAfterIt)
{
    const auto& [configuration, test] = GetParam();
    const double start = BLOCK_START;
    const double end = BLOCK_START + test.length;
    TempFolder folder("orvo-block-scenario-test");
    ASSERT_FALSE(folder.path.empty());
    const LongRunReport report = LONGRUN_Run(configuration, folder.path.string(),
                                             BLOCK_START + test.length + test.recovery, {}, ScenarioOf(test));
    ASSERT_FALSE(report.minutes.empty());
    const double last = report.controller_seconds;
    const DeliveredEnergy before = At(report, start).energy;
    const DeliveredEnergy after = At(report, end).energy;
    const Range room = RoomFrom(report, start);
    const double setpoint = report.room_setpoint;
    std::cout << LONGRUN_Summary(report) << "\n";
    std::printf("while blocked: compressors %.1f kWh, additional heat %.1f kWh; room from the block on %.2f to %.2f, "
                "at the end %.2f\n",
                after.compressors - before.compressors, after.additional - before.additional, room.lowest,
                room.highest, At(report, last).room);
    EXPECT_EQ(report.reports, std::vector<std::string>{});

    const double stopped_by = start + STOPPED_WITHIN + (test.block == Block::OutdoorStop ? OUTDOOR_SENSOR_LAG : 0);
    bool any_running = false;
    for (int unit = 0; unit < report.Units(); ++unit) {
        SCOPED_TRACE("E2" + std::to_string(unit + 1));
        any_running = any_running || RunningAt(report, unit, start);
        EXPECT_FALSE(RunningAt(report, unit, stopped_by));
        EXPECT_EQ(SwitchesIn(report, unit, true, stopped_by, end), std::vector<double>{});
        // A unit that ran before starts again, no sooner than its restart time after its stop.
        const std::vector<double> stops = SwitchesIn(report, unit, false, 0, end);
        if (!stops.empty()) {
            const std::vector<double> restarts = SwitchesIn(report, unit, true, end, last + 1);
            ASSERT_FALSE(restarts.empty()) << "no start after the block";
            EXPECT_GE(restarts.front() - stops.back(), FACTORY_RESTART_TIME);
        }
    }
    EXPECT_TRUE(any_running) << "no compressor ran when the block began";

    if (test.additional == Additional::Blocked) {
        EXPECT_EQ(after.additional, before.additional);
    } else if (test.additional == Additional::StandsIn) {
        EXPECT_GT(after.additional, before.additional);
        EXPECT_GT(room.lowest, setpoint - ROOM_BAND);
        EXPECT_LT(room.highest, setpoint + ROOM_BAND);
    }
    const double room_at_end = At(report, last).room;
    EXPECT_TRUE(room_at_end > setpoint - ROOM_BACK || room_at_end > At(report, last - HOUR).room)
        << "the room at the end " << room_at_end << ", an hour before " << At(report, last - HOUR).room;
}

// The real-estate plants' units all stand under the external block: with the immersion heater
// fitted (acknowledged), additional heat's allowance lets it keep the flats' shared tank charged.
class SharedTankBlockTest : public FirmwareTest, public ::testing::WithParamInterface<int> {};

TEST_P(SharedTankBlockTest, TheImmersionHeaterKeepsTheSharedTankCharged)
{
    constexpr double CHARGED_TANK = 40.0;
    const BlockCase& external = BLOCKS[1];
    Scenario scenario = ScenarioOf(external);
    scenario.variables.push_back({0, ID_ADDITIONAL_DHW_ACKNOWLEDGED, 1});
    scenario.variables.push_back({0, ID_ADDITIONAL_DHW_ACKNOWLEDGED, std::nullopt});
    const LongRunReport report = RunInFolder(GetParam(), BLOCK_START + external.length, {}, scenario);
    EXPECT_GT(RangeFrom(report.plant.tank_by_hour, 0).lowest, CHARGED_TANK);
    EXPECT_TRUE(LONGRUN_UnexpectedAlerts(report).empty()) << Lines(LONGRUN_AlertLines(report));
}

INSTANTIATE_TEST_SUITE_P(RealEstate, SharedTankBlockTest, ::testing::Values(7, 9), ConfigurationTestName);

INSTANTIATE_TEST_SUITE_P(EveryConfiguration, BlockScenarioTest,
                         ::testing::Combine(::testing::Range(0, int{CONFIGURATION_COUNT}), ::testing::ValuesIn(BLOCKS)),
                         [](const ::testing::TestParamInfo<std::tuple<int, BlockCase>>& info) {
                             return std::string(std::get<1>(info.param).name) + "Configuration" +
                                    std::to_string(std::get<0>(info.param));
                         });

}  // namespace
