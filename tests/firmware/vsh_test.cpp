// The setpoint hysteresis counters: counted by the clock's seconds once started, held at their
// top, and the band at its ends.
#include <gtest/gtest.h>

#include "control/vsh.h"
#include "plant_fixture.h"

namespace {

class VshTest : public PlantTest {};

TEST_F(VshTest, CountersCountSecondsAndStopAtTheirTop)
{
    VSH_Init();
    VSH_Counters[5] = 65534;
    AdvanceSeconds(3);
    EXPECT_EQ(VSH_Counters[0], 3);
    EXPECT_EQ(VSH_Counters[5], 65535);
    VSH_ResetCounter(5);
    VSH_Exit();
    AdvanceSeconds(1);
    EXPECT_EQ(VSH_Counters[0], 3) << "stopped with the tasks";
    EXPECT_EQ(VSH_Counters[5], 0);
}

TEST_F(VshTest, BandIsTheMaximumAfterAResetAndTheMinimumWhenBothAgree)
{
    VSH_Counters[4] = 0;
    EXPECT_EQ(VSH_CalcHysteresis(4, 40, 160, 100), 160);
    VSH_Counters[4] = 65535;
    EXPECT_EQ(VSH_CalcHysteresis(4, 70, 70, 100), 70);
    EXPECT_EQ(VSH_CalcHysteresis(4, 40, 160, 5), VSH_CalcHysteresis(4, 40, 160, 10)) << "a minute at least";
}

}  // namespace
