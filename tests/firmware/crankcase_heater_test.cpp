// The crankcase heaters of all four units, boards or not: on below the block temperature while
// their compressors are off, all off at it and above, and off after the exit.
#include <gtest/gtest.h>

#include <array>

#include "control/crankcase_heater.h"
#include "plant_fixture.h"

namespace {

using Heaters = std::array<int, CRANKCASE_HEATER_UNIT_COUNT>;

Heaters Outputs()
{
    Heaters outputs{};
    for (uint8_t unit = 0; unit < CRANKCASE_HEATER_UNIT_COUNT; ++unit) {
        outputs[unit] = *CRANKCASE_HEATER_Unit[unit].heater;
    }
    return outputs;
}

class CrankcaseHeaterTest : public PlantTest {};

TEST_F(CrankcaseHeaterTest, HeatersKeepTheIdleCompressorsWarmBelowTheBlockTemperature)
{
    variable.CRANKCASE_HEATER_E10_T2_BLOCK_TEMP = 10;
    variable.COMPRESSOR_E22_E1 = 1;
    variable.SENSORS_E10_T2_STATUS = 0;
    variable.SENSORS_E10_T2_TEMP = 99;
    Run({&CRANKCASE_HEATER_task});
    EXPECT_EQ(Outputs(), (Heaters{1, 0, 1, 1})) << "with or without boards, whatever the sensor's status";
    variable.SENSORS_E10_T2_TEMP = 100;
    Run({&CRANKCASE_HEATER_task});
    EXPECT_EQ(Outputs(), (Heaters{0, 0, 0, 0})) << "at the block temperature";
    variable.SENSORS_E10_T2_TEMP = -200;
    Run({&CRANKCASE_HEATER_task});
    Exit({&CRANKCASE_HEATER_task});
    EXPECT_EQ(Outputs(), (Heaters{0, 0, 0, 0}));
}

}  // namespace
