// A unit's sensor broken in a way that puts its compressor in alarm: the hot-gas sensor E21.T6 in
// every configuration, and an air/water unit's coil sensor T11. With every unit in alarm the
// controller holds the flow at 20 degrees until the user has acknowledged the alerts, so that the
// cold tells of the fault; once the user has, additional heat keeps the house at its setpoint, and
// every kWh counted comes from an output the controller switched. In the plants of several units
// the others go on heating all along.
// The tank: the electric heater of a single unit's circuit charges it through the unit's diverting
// valve, and a fixed-temperature plant's accumulator is charged as before. The boiler of an
// external plant heats the house only, so the tank cools as water is drawn. In the plants of several
// units only E21 makes hot water as delivered, and additional heat makes it there only in alarm
// mode (every unit in alarm) or for extra hot water: with E21 alone in alarm the tank cools, until
// the installer gives hot water to another unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/sysvar/sysvar.h"
#include "firmware_reset.h"
#include "run_in_folder.h"

namespace {

constexpr uint32_t MINUTE = 60;
constexpr uint32_t HOUR = 3600;
constexpr uint32_t SPAN_SECONDS = 7 * HOUR;
constexpr uint32_t ACKNOWLEDGED = HOUR;
// The units go into alarm once the sensor's reading has been judged; the room settles again within
// a few hours of additional heat on the floor.
constexpr uint32_t IN_ALARM_BY = 15 * MINUTE;
constexpr uint32_t ROOM_BACK_BY = ACKNOWLEDGED + 3 * HOUR;
constexpr double ROOM_BAND = 1.5;
// A tank charged within the last hours holds water above this at its sensor.
constexpr double CHARGED_TANK = 40.0;
constexpr double BALANCE_SHARE = 0.02;
constexpr double ROUNDING = 1e-6;  // kWh

struct AlarmCase {
    const char* name;
    int configuration;
    int variable;  // the broken sensor's input, ID_SENSORS_...
    bool tank_kept_hot;
};

void PrintTo(const AlarmCase& test, std::ostream* out) { *out << test.name; }

const AlarmCase CASES[] = {
    {"HotGasConfiguration0", 0, ID_SENSORS_E21_T6, true},
    {"HotGasConfiguration1", 1, ID_SENSORS_E21_T6, true},
    {"HotGasConfiguration2", 2, ID_SENSORS_E21_T6, false},
    {"HotGasConfiguration3", 3, ID_SENSORS_E21_T6, true},
    {"HotGasConfiguration4", 4, ID_SENSORS_E21_T6, true},
    {"HotGasConfiguration5", 5, ID_SENSORS_E21_T6, false},
    {"HotGasConfiguration6", 6, ID_SENSORS_E21_T6, true},
    {"HotGasConfiguration7", 7, ID_SENSORS_E21_T6, false},
    {"HotGasConfiguration8", 8, ID_SENSORS_E21_T6, false},
    {"HotGasConfiguration9", 9, ID_SENSORS_E21_T6, false},
    {"HotGasConfiguration10", 10, ID_SENSORS_E21_T6, false},
    {"CoilAirWater", 4, ID_SENSORS_E21_T11, true},
};

bool E21Starts(const LongRunReport& report, double from, double to)
{
    return std::any_of(report.compressor_switches.begin(), report.compressor_switches.end(),
                       [from, to](const CompressorSwitch& change) {
                           return change.unit == 0 && change.running && change.second >= from && change.second < to;
                       });
}

class AlarmAcknowledgedTest : public FirmwareTest, public ::testing::WithParamInterface<AlarmCase> {};

TEST_P(AlarmAcknowledgedTest, AdditionalHeatKeepsTheHouseOnceAcknowledged)
{
    const AlarmCase& test = GetParam();
    Scenario scenario;
    scenario.acknowledge_from = ACKNOWLEDGED;
    const LongRunReport report =
        RunInFolder(test.configuration, SPAN_SECONDS, SensorCutOff(test.configuration, test.variable), scenario);
    ASSERT_GE(report.minutes.size(), SPAN_SECONDS / MINUTE - 1);
    const PlantCounts& plant = report.plant;
    const Range room = RoomFrom(report, ROOM_BACK_BY);
    const DeliveredEnergy& energy = plant.energy;
    std::printf("room before acknowledging %.2f, from %u h on %.2f to %.2f\n",
                report.minutes[ACKNOWLEDGED / MINUTE - 1].room, ROOM_BACK_BY / HOUR, room.lowest, room.highest);

    // Before the user acknowledges, E21's compressor stands in alarm and does not start.
    for (uint32_t minute = IN_ALARM_BY / MINUTE; minute < ACKNOWLEDGED / MINUTE; ++minute) {
        ASSERT_TRUE(report.minutes[minute].units_in_alarm & 1u) << "minute " << minute;
    }
    EXPECT_FALSE(E21Starts(report, IN_ALARM_BY, ACKNOWLEDGED));

    EXPECT_GT(room.lowest, report.room_setpoint - ROOM_BAND);
    EXPECT_LT(room.highest, report.room_setpoint + ROOM_BAND);
    EXPECT_EQ(plant.tank_by_hour.back().lowest > CHARGED_TANK, test.tank_kept_hot)
        << "the tank in the last hour down to " << plant.tank_by_hour.back().lowest;
    EXPECT_LT(plant.heat_without_output, ROUNDING);
    const double given = energy.compressors + energy.additional;
    EXPECT_LE(std::abs(energy.Unbalanced()), BALANCE_SHARE * std::max(given, energy.drawn + energy.lost));
    EXPECT_EQ(report.reports, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EachAlarm, AlarmAcknowledgedTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<AlarmCase>& info) { return std::string(info.param.name); });

}  // namespace
