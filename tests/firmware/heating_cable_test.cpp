// The heating cables: on through a cold defrost and for the run-on after it, strictly below the
// outdoor limit, each unit by its own defrost.
#include <gtest/gtest.h>

#include "control/heating_cable.h"
#include "plant_fixture.h"

namespace {

class HeatingCableTest : public PlantTest {
protected:
    void SetUp() override
    {
        PlantTest::SetUp();
        Init({&HEATING_CABLE_task});
        variable.SENSORS_E10_T2_TEMP = -50;
    }
};

TEST_F(HeatingCableTest, RunsThroughTheDefrostAndTheRunOnAfterIt)
{
    variable.DEFROST_E21_CYCLE = 1;
    AdvanceSeconds(5 * 60, {&HEATING_CABLE_task});
    EXPECT_EQ(+variable.HEATING_CABLE_E21_E112, 1);
    variable.DEFROST_E21_CYCLE = 0;
    AdvanceSeconds(15 * 60, {&HEATING_CABLE_task});
    EXPECT_EQ(+variable.HEATING_CABLE_E21_E112, 1);
    AdvanceSeconds(2, {&HEATING_CABLE_task});
    EXPECT_EQ(+variable.HEATING_CABLE_E21_E112, 0);
    EXPECT_EQ(+variable.HEATING_CABLE_E22_E112, 0) << "E22 did not defrost";
}

TEST_F(HeatingCableTest, OutdoorLimitIsStrict)
{
    variable.DEFROST_E23_FAN = 1;
    variable.SENSORS_E10_T2_TEMP = 80;
    Run({&HEATING_CABLE_task});
    EXPECT_EQ(+variable.HEATING_CABLE_E23_E112, 0);
    variable.SENSORS_E10_T2_TEMP = 79;
    Run({&HEATING_CABLE_task});
    EXPECT_EQ(+variable.HEATING_CABLE_E23_E112, 1);
    Exit({&HEATING_CABLE_task});
    EXPECT_EQ(+variable.HEATING_CABLE_E23_E112, 0);
    EXPECT_FALSE(TIMER_IsRunning(TIMER_HEATING_CABLE_E23));
}

}  // namespace
