// A cold spell in the air/water plants of four units: the winter day 11 K colder, -19 degrees at
// night and -7 at noon. E22 and E24, whose working area ends at -10 as delivered, stand under
// their outdoor stop from the evening to the morning, while E21 and E23, whose area ends at -20,
// heat on and cannot carry the four houses alone. Additional heat joins the two units left once
// its start delay has run; with the external heat source of configuration 10 the room keeps near
// its setpoint. (The electric plant's one heater board is not sized to hold four houses in such
// cold: it gives what its signal allows beside the running units, and the room falls slowly.)
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "firmware_reset.h"
#include "long_run.h"
#include "run_in_folder.h"

namespace {

constexpr uint32_t HOUR = 3600;
constexpr double COLDER_BY = 11.0;
// From the evening's start to the morning, when E22 and E24 may run again.
constexpr uint32_t NIGHT = 12 * HOUR;
// E21 and E23 run, E22 and E24 do not (bit k for E2(k+1)).
constexpr uint8_t UNITS_LEFT = 0b0101;
// Additional heat has joined them by the third hour: its start delay is an hour as delivered,
// counted once the units run.
constexpr uint32_t JOINED_BY = 3 * HOUR;
// In kWh: more than a minute's heat that a hot-water charge beside them may take.
constexpr double GIVEN_AT_LEAST = 1.0;
constexpr double SETPOINT_BAND = 1.5;

// What a plant's additional heat has given so far, and whether it is the room's to hold.
struct ColdSpellCase {
    int configuration;
    const char* name;
    double (*given)(const MinuteSample& sample);
    bool holds_the_room;
};

void PrintTo(const ColdSpellCase& test, std::ostream* out) { *out << test.name; }

const ColdSpellCase CASES[] = {
    {9, "ElectricHeaterBoard", [](const MinuteSample& sample) { return sample.flow_heaters; }, false},
    {10, "ExternalHeatSource", [](const MinuteSample& sample) { return sample.energy.additional; }, true},
};

class ColdSpellTest : public FirmwareTest, public ::testing::WithParamInterface<ColdSpellCase> {};

// The additional heat given in the minutes from `from` on in which the units left ran alone.
double GivenBesideTheUnitsLeft(const LongRunReport& report, const ColdSpellCase& test, uint32_t from)
{
    double given = 0.0;
    for (size_t minute = from / 60; minute < report.minutes.size(); ++minute) {
        if (report.minutes[minute].compressors_ran == UNITS_LEFT) {
            given += test.given(report.minutes[minute]) - test.given(report.minutes[minute - 1]);
        }
    }
    return given;
}

TEST_P(ColdSpellTest, AdditionalHeatJoinsTheUnitsTheirWorkingAreaLeavesRunning)
{
    const ColdSpellCase& test = GetParam();
    Scenario scenario;
    scenario.colder_by = COLDER_BY;
    const LongRunReport report = RunInFolder(test.configuration, NIGHT, {}, scenario);
    EXPECT_GT(GivenBesideTheUnitsLeft(report, test, JOINED_BY), GIVEN_AT_LEAST);
    if (test.holds_the_room) {
        EXPECT_GE(RoomFrom(report, JOINED_BY).lowest, report.room_setpoint - SETPOINT_BAND);
    }
    EXPECT_EQ(report.reports, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(RealEstateAirWater, ColdSpellTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<ColdSpellCase>& info) { return info.param.name; });

}  // namespace
