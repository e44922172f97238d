// A broken sensor held from the start for 12 hours: where a stand-in or fallback takes its place,
// the plant goes on as it allows, the room within 1.5 K of its setpoint, the hot water charged and
// no alert raised but the sensor's own. The broken flow sensor in every configuration (its stand-in
// is a unit's heat carrier T8), then the other sensors with a stand-in or fallback, each once.
// Some stop a part of the plant: in a fixed-temperature plant the T8 standing in for the flow is
// the accumulator's charge, far above the flow the floor wants, so the mixing valve stays shut and
// only the accumulator is heated; a hot-water sensor that never read a plausible value counts as
// not fitted, so no charge starts, but an accumulator is charged when the floor falls short; an
// air/water unit's broken coil sensor T11 puts the unit in alarm.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/sysvar/sysvar.h"
#include "firmware_reset.h"
#include "gen/alert_ids.h"
#include "run_in_folder.h"

namespace {

constexpr uint32_t SPAN_SECONDS = 12 * 3600;
constexpr double ROOM_BAND = 1.5;
constexpr double SHUT_VALVE = 0.05;  // opened no more than this

// What the plant does with the sensor broken.
enum class Outcome {
    GoesOn,      // heating and hot water go on
    NoHeating,   // the mixing valve stays shut, the accumulator is charged
    NoHotWater,  // heating goes on, no charge starts
    UnitStops,   // the unit stays in alarm and never starts
};

struct SensorFault {
    const char* name;
    int configuration;
    int variable;                  // the sensor's input, ID_SENSORS_...
    std::optional<AlertID> alert;  // the sensor's own alert, none for one never detected
    Outcome outcome;
};

constexpr SensorFault Flow(const char* name, int configuration, Outcome outcome = Outcome::GoesOn)
{
    return {name, configuration, ID_SENSORS_E11_T1, aID_SENSOR_GT1_LOW_ERROR, outcome};
}

const SensorFault FAULTS[] = {
    Flow("FlowConfiguration0", 0),
    Flow("FlowConfiguration1", 1),
    Flow("FlowConfiguration2", 2),
    Flow("FlowConfiguration3", 3, Outcome::NoHeating),
    Flow("FlowConfiguration4", 4),
    Flow("FlowConfiguration5", 5),
    Flow("FlowConfiguration6", 6, Outcome::NoHeating),
    Flow("FlowConfiguration7", 7),
    Flow("FlowConfiguration8", 8),
    Flow("FlowConfiguration9", 9),
    Flow("FlowConfiguration10", 10),
    {"OutdoorBrineWater", 1, ID_SENSORS_E10_T2, aID_SENSOR_GT2_LOW_ERROR, Outcome::GoesOn},
    {"OutdoorAirWater", 4, ID_SENSORS_E10_T2, aID_SENSOR_GT2_LOW_ERROR, Outcome::GoesOn},
    {"HotWaterTank", 1, ID_SENSORS_E41_T3, std::nullopt, Outcome::NoHotWater},
    {"Accumulator", 6, ID_SENSORS_E41_T3, std::nullopt, Outcome::GoesOn},
    {"Room", 1, ID_SENSORS_E11_T5, std::nullopt, Outcome::GoesOn},
    {"HeatCarrierOut", 1, ID_SENSORS_E21_T8, aID_SENSOR_GT8_LOW_ERROR, Outcome::GoesOn},
    {"HeatCarrierIn", 1, ID_SENSORS_E21_T9, aID_SENSOR_GT9_LOW_ERROR, Outcome::GoesOn},
    {"CollectorInBrineWater", 1, ID_SENSORS_E21_T10, aID_SENSOR_GT10_LOW_ERROR, Outcome::GoesOn},
    {"CollectorOutBrineWater", 1, ID_SENSORS_E21_T11, aID_SENSOR_GT11_LOW_ERROR, Outcome::GoesOn},
    {"CondenserAirWater", 4, ID_SENSORS_E21_T10, aID_SENSOR_GT10_LOW_ERROR, Outcome::GoesOn},
    {"Evaporator", 4, ID_SENSORS_E21_T12, aID_SENSOR_GT12_LOW_ERROR, Outcome::GoesOn},
    {"CoilAirWater", 4, ID_SENSORS_E21_T11, aID_SENSOR_GT11_LOW_ERROR, Outcome::UnitStops},
};

class SensorFaultTest : public FirmwareTest, public ::testing::WithParamInterface<SensorFault> {};

TEST_P(SensorFaultTest, ThePlantGoesOnAsTheStandInAllows)
{
    const SensorFault& fault = GetParam();
    const LongRunReport report = RunInFolder(fault.configuration, SPAN_SECONDS, SensorCutOff(fault.configuration, fault.variable));
    const PlantCounts& plant = report.plant;

    // Nothing but the sensor's own alert: no compressor alarm, no high flow temperature.
    for (const RaisedAlert& raised : LONGRUN_UnexpectedAlerts(report)) {
        EXPECT_EQ(std::optional(raised.alert), fault.alert) << raised.text;
    }
    ASSERT_FALSE(plant.units.empty());
    if (fault.outcome == Outcome::UnitStops) {
        EXPECT_EQ(plant.units[0].starts, 0u);
        return;
    }
    const Range room = RangeFrom(plant.room_by_hour, LONGRUN_FIGURES_FROM_HOUR);
    EXPECT_LT(room.highest, report.room_setpoint + ROOM_BAND);
    if (fault.outcome == Outcome::NoHeating) {
        EXPECT_LT(plant.valve_widest, SHUT_VALVE);
        EXPECT_LT(room.lowest, report.room_setpoint - ROOM_BAND);
    } else {
        EXPECT_GT(room.lowest, report.room_setpoint - ROOM_BAND);
    }
    if (fault.outcome == Outcome::NoHotWater) {
        EXPECT_EQ(plant.hot_water_charges, 0u);
    } else {
        EXPECT_GE(plant.hot_water_charges, 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(EachSensor, SensorFaultTest, ::testing::ValuesIn(FAULTS),
                         [](const ::testing::TestParamInfo<SensorFault>& info) { return std::string(info.param.name); });

}  // namespace
