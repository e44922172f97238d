// The working-area limits of the real-estate plants, which the check suite leaves out: every unit
// with its own outdoor limit, hot-gas block and tank, the brine as reference and working-area
// limit of the liquid/water units, and the brine stop in the unit stop of those plants alone.
#include <gtest/gtest.h>

#include <array>

#include "control/envelope.h"
#include "plant_fixture.h"

namespace {

using UnitFlags = std::array<int, ENVELOPE_UNIT_COUNT>;

// The member chosen by flag is itself a pointer, so each value takes two steps: select the pointer
// in the unit's record, then read the variable behind it. The result is ordered E21 to E24.
UnitFlags Flags(uint8_t* EnvelopeUnit::*flag)
{
    UnitFlags flags{};
    for (uint8_t unit = 0; unit < ENVELOPE_UNIT_COUNT; ++unit) {
        flags[unit] = *(Envelope[unit].*flag);
    }
    return flags;
}

UnitFlags Stops() { return Flags(&EnvelopeUnit::envelopeStop); }

// Same order as Envelope, so that one index names a unit and its valve.
uint8_t* const kValves[ENVELOPE_UNIT_COUNT] = {&variable.D_VALVE_E21_Q21, &variable.D_VALVE_E22_Q21,
                                               &variable.D_VALVE_E23_Q21, &variable.D_VALVE_E24_Q21};

class EnvelopeRealEstateTest : public PlantTest {
protected:
    void SetUp() override
    {
        PlantTest::SetUp();
        variable.ENVELOPE_STOP_OUTDOOR_FUNCTION_ACTIVE = 1;
        variable.ENVELOPE_STOP_HOT_GAS_FUNCTION_ACTIVE = 1;
        variable.ENVELOPE_STOP_BRINE_FUNCTION_ACTIVE = 1;
        // Temperatures are in tenths of a degree, the limits in whole degrees: -100 is -10.0 and
        // lies above the minimum brine temperature of -20 set below, so no brine stop stands at
        // the start.
        variable.SENSORS_E10_T2_TEMP = -100;
        for (const EnvelopeUnit& unit : Envelope) {
            *unit.envelopeMinBrineTemp = -20;
            VARIABLE_Set(unit.envelopeGT11temp, -100);
        }
    }

    // The unit leaves hot water with its hot gas at the stop temperature; after the delay after
    // hot water its heating is blocked.
    void BlockHeating(const TaskDescriptor& task, uint8_t unit)
    {
        const EnvelopeUnit& record = Envelope[unit];
        VARIABLE_Set(record.envelopeGT6temp, *record.envelopeStopTemp * 10);
        *kValves[unit] = 1;
        // A pass with the valve in hot water has to come first, since the block arises from
        // leaving hot water; with the valve at 0 from the start the task would see no change.
        Run({&task});
        *kValves[unit] = 0;
        AdvanceSeconds(variable.ENVELOPE_AFTER_DHW_BLOCK_TIME + 2, {&task});
        // ASSERT_EQ needs a void function and on failure ends only this helper; the calling test
        // goes on.
        ASSERT_EQ(ENVELOPE_hot_gas_block[unit], 1);
    }
};

TEST_F(EnvelopeRealEstateTest, EachUnitStopsOnItsOwnOutdoorLimitAndWaitsForItsDelay)
{
    Init({&ENVELOPE_task_AWRealestate});
    variable.ENVELOPE_E21_MIN_OUTDOOR_TEMP = -20;
    variable.ENVELOPE_E22_MIN_OUTDOOR_TEMP = -15;
    variable.ENVELOPE_E23_MIN_OUTDOOR_TEMP = -10;
    variable.ENVELOPE_E24_MIN_OUTDOOR_TEMP = -5;
    // -12.0 lies above the limits of E21 and E22 (-20 and -15) and below those of E23 and E24 (-10
    // and -5), so just the last two stop.
    variable.SENSORS_E10_T2_TEMP = -120;
    Run({&ENVELOPE_task_AWRealestate});
    EXPECT_EQ(Flags(&EnvelopeUnit::envelopeStopOutdoor), (UnitFlags{0, 0, 1, 1}));
    EXPECT_EQ(Stops(), (UnitFlags{0, 0, 1, 1}));

    // Above the working area too: a real-estate run releases the outdoor stops only by their delay.
    variable.SENSORS_E10_T2_TEMP = -40;
    AdvanceSeconds(30 * 60, {&ENVELOPE_task_AWRealestate});
    EXPECT_EQ(Stops(), (UnitFlags{0, 0, 1, 1}));
    AdvanceSeconds(2, {&ENVELOPE_task_AWRealestate});
    EXPECT_EQ(Stops(), (UnitFlags{0, 0, 0, 0}));
}

TEST_F(EnvelopeRealEstateTest, AHotGasBlockStopsItsOwnUnitUntilTheOutdoorTemperatureRisesOrLeavesTheArea)
{
    Init({&ENVELOPE_task_AWRealestate});
    BlockHeating(ENVELOPE_task_AWRealestate, 2);
    EXPECT_EQ(Stops(), (UnitFlags{0, 0, 1, 0}));
    // The outdoor temperature at the moment of the block is kept as the reference for its release.
    // From -100, a rise to -80 (2.0 K) starts the release delay, and the stop stands while that
    // delay runs.
    EXPECT_EQ(ENVELOPE_block_ref_temp[2], -100);

    variable.SENSORS_E10_T2_TEMP = -81;
    Run({&ENVELOPE_task_AWRealestate});
    EXPECT_TRUE(TIMER_IsIdle(TIMER_ENVELOPE_E23_BLOCK_AFTER_HG)) << "a rise of 1.9 K";
    variable.SENSORS_E10_T2_TEMP = -80;
    Run({&ENVELOPE_task_AWRealestate});
    EXPECT_TRUE(TIMER_IsRunning(TIMER_ENVELOPE_E23_BLOCK_AFTER_HG));
    EXPECT_EQ(+variable.ENVELOPE_E23_STOP, 1);

    variable.SENSORS_E10_T2_TEMP = -49;
    Run({&ENVELOPE_task_AWRealestate});
    EXPECT_EQ(Stops(), (UnitFlags{0, 0, 0, 0})) << "above the working area at once";
    EXPECT_TRUE(TIMER_IsIdle(TIMER_ENVELOPE_E23_BLOCK_AFTER_HG));
}

TEST_F(EnvelopeRealEstateTest, TheHotWaterStopOfTheSecondTankIsReleasedMoreThan5KBelowWhereItSet)
{
    Init({&ENVELOPE_task_AWRealestate});
    variable.D_VALVE_E24_Q21 = 1;
    variable.SENSORS_E24_T6_TEMP = static_cast<int16_t>(variable.ENVELOPE_E24_STOP_TEMP * 10);
    variable.SENSORS_E41_T3_TEMP = 500;
    variable.SENSORS_E42_T3_TEMP = 500;
    Run({&ENVELOPE_task_AWRealestate});
    EXPECT_EQ(Flags(&EnvelopeUnit::envelopeStopHGDhw), (UnitFlags{0, 0, 0, 1}));
    EXPECT_TRUE(ENVELOPE_ALERT_DhwStop());

    // The hot gas is down to 0 and the other tank is cold, yet the stop stands: it was set with
    // E42 at 50.0, is still held at 45.0 and goes at 44.9.
    variable.SENSORS_E24_T6_TEMP = 0;
    variable.SENSORS_E41_T3_TEMP = 0;
    variable.SENSORS_E42_T3_TEMP = 450;
    Run({&ENVELOPE_task_AWRealestate});
    EXPECT_EQ(+variable.ENVELOPE_E24_STOP_HG_VV, 1) << "E24 watches the tank E42, 5.0 K below";
    variable.SENSORS_E42_T3_TEMP = 449;
    Run({&ENVELOPE_task_AWRealestate});
    EXPECT_EQ(+variable.ENVELOPE_E24_STOP_HG_VV, 0);
    EXPECT_FALSE(ENVELOPE_ALERT_DhwStop());
}

TEST_F(EnvelopeRealEstateTest, LiquidWaterUnitsBlockOnTheirBrineAndLeaveTheAreaByIt)
{
    Init({&ENVELOPE_task_LWRealestate});
    BlockHeating(ENVELOPE_task_LWRealestate, 1);
    EXPECT_EQ(ENVELOPE_block_ref_temp[1], -100) << "the brine of E22";

    // The outdoor temperature rises by 10 K, far more than the 2 K that starts the delay in the
    // air/water run. Here the brine counts instead, and it needs 4.0 K: from -100 to -60.
    variable.SENSORS_E10_T2_TEMP = 0;
    variable.SENSORS_E22_T11_TEMP = -61;
    Run({&ENVELOPE_task_LWRealestate});
    EXPECT_TRUE(TIMER_IsIdle(TIMER_ENVELOPE_E22_BLOCK_AFTER_HG)) << "neither the outdoor rise nor 3.9 K of brine";
    variable.SENSORS_E22_T11_TEMP = -60;
    Run({&ENVELOPE_task_LWRealestate});
    EXPECT_TRUE(TIMER_IsRunning(TIMER_ENVELOPE_E22_BLOCK_AFTER_HG));

    BlockHeating(ENVELOPE_task_LWRealestate, 0);
    // E21 is blocked as well by now, with its brine still at -10.0. The outdoor 0.0 does not
    // release it, so the two units part by their brine alone.
    variable.SENSORS_E22_T11_TEMP = -49;
    Run({&ENVELOPE_task_LWRealestate});
    EXPECT_EQ(Stops(), (UnitFlags{1, 0, 0, 0})) << "E22's brine left the working area, E21's did not";
}

TEST_F(EnvelopeRealEstateTest, TheBrineStopStopsTheUnitOnlyInTheLiquidWaterPlants)
{
    Init({&ENVELOPE_task_LWRealestate});
    // One tenth of a degree below the limit of -20 from SetUp().
    variable.SENSORS_E23_T11_TEMP = -201;
    Run({&ENVELOPE_task_LWRealestate});
    EXPECT_EQ(Flags(&EnvelopeUnit::envelopeStopBrine), (UnitFlags{0, 0, 1, 0}));
    EXPECT_EQ(Stops(), (UnitFlags{0, 0, 1, 0}));
    EXPECT_TRUE(ENVELOPE_ALERT_HeatPumpStop());

    // Runs on the state the liquid/water run left, without an Init() between: the unit stop is
    // worked out anew without the brine, while the brine flag itself keeps its 1.
    Run({&ENVELOPE_task_AWRealestate});
    EXPECT_EQ(Stops(), (UnitFlags{0, 0, 0, 0})) << "an air/water run neither updates nor heeds it";
    EXPECT_EQ(+variable.ENVELOPE_E23_STOP_BRINE, 1);
}

}  // namespace
