// Whatever the controller makes of a broken input, the plant makes no heat of its own: in every
// configuration, each temperature input of the common sensors and of unit E21 is held broken in
// turn for 3 hours (cut off and short-circuited by turns) in one run. Heat is counted only while a
// compressor, a heater, the contactor stages or the burner is on; what was counted is drawn, lost
// or stored within 2 %; and no unit's water reaches its heater's overheat thermostat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "firmware_reset.h"
#include "plant_constants.h"
#include "run_in_folder.h"

namespace {

constexpr double HOLD_SECONDS = 3 * 3600;
constexpr double BALANCE_SHARE = 0.02;
constexpr double ROUNDING = 1e-6;  // kWh

// The common sensors' and E21's inputs, each broken in turn.
PlantFaults EachInputBrokenInTurn(int configuration)
{
    PlantFaults faults;
    faults.hold_seconds = HOLD_SECONDS;
    for (const TemperatureSlider& slider : Plant::TemperatureSliders(configuration)) {
        if (slider.unit == 0) {
            const bool cut = faults.held_in_turn.size() % 2 == 0;
            faults.held_in_turn.push_back({slider.board, slider.input, cut ? SLIDER_CUT_OFF : SLIDER_SHORTED});
        }
    }
    return faults;
}

class BrokenInputEnergyTest : public FirmwareTest, public ::testing::WithParamInterface<int> {};

TEST_P(BrokenInputEnergyTest, HeatComesOnlyFromTheOutputsAndStaysBalanced)
{
    const PlantFaults faults = EachInputBrokenInTurn(GetParam());
    ASSERT_GE(faults.held_in_turn.size(), 5u);
    const auto seconds = static_cast<uint32_t>(HOLD_SECONDS * faults.held_in_turn.size());
    const LongRunReport report = RunInFolder(GetParam(), seconds, faults);
    const DeliveredEnergy& energy = report.plant.energy;

    EXPECT_LT(report.plant.heat_without_output, ROUNDING);
    const double given = energy.compressors + energy.additional;
    const double taken = energy.drawn + energy.lost;
    EXPECT_LE(std::abs(energy.Unbalanced()), BALANCE_SHARE * std::max(given, taken))
        << "given " << given << " kWh, drawn " << energy.drawn << ", lost " << energy.lost << ", stored "
        << energy.stored;
    EXPECT_LT(report.plant.hottest_unit_water, plant::HEATER_CUT_OUT);
}

INSTANTIATE_TEST_SUITE_P(EveryConfiguration, BrokenInputEnergyTest, ::testing::Range(0, 11), ConfigurationTestName);

}  // namespace
