// The four-way valves of all four units: reversed while their units defrost, back to heating at
// once on a cold condenser, all to heating in the exercise run; and the stuck-valve detectors
// need a running, not defrosting compressor with both readings valid.
#include <gtest/gtest.h>

#include <array>

#include "control/controller_state.h"
#include "control/four_way_valve.h"
#include "gen/alert_catalogue.h"
#include "plant_fixture.h"

namespace {

using Valves = std::array<int, FOURWAYVALVE_UNIT_COUNT>;

// Reads the valves through the pointers of the unit table, in table order, so that one comparison
// covers all four units: 1 is reversed, 0 is heating.
Valves Positions()
{
    Valves positions{};
    for (uint8_t unit = 0; unit < FOURWAYVALVE_UNIT_COUNT; ++unit) {
        positions[unit] = *FOURWAYVALVE_Unit[unit].valve;
    }
    return positions;
}

class FourWayValveTest : public PlantTest {
protected:
    void SetUp() override
    {
        PlantTest::SetUp();
        Init({&FOURWAYVALVE_task});
        // E22 gets no defrost cycle, so its valve, second in the array, serves as the control that
        // has to stay at 0.
        variable.DEFROST_E21_CYCLE = 1;
        variable.DEFROST_E23_CYCLE = 1;
        variable.DEFROST_E24_CYCLE = 1;
    }
};

TEST_F(FourWayValveTest, ValvesFollowTheCyclesUnlessTheCondenserIsTooCold)
{
    Run({&FOURWAYVALVE_task});
    EXPECT_EQ(Positions(), (Valves{1, 0, 1, 1}));

    ALERT_RegisterCatalogued(ALERT_Catalogued(aID_LOW_CONDENSER_E23), nullptr);
    // With its delay timer at 0 the alert becomes active on the next set instead of waiting out
    // its delay.
    ALERT_info[aID_LOW_CONDENSER_E23].Timer = 0;
    ALERT_Set(aID_LOW_CONDENSER_E23);
    Run({&FOURWAYVALVE_task});
    // Only E23 goes back to heating, although its defrost cycle is still set: its alert must not
    // touch the valves of E21 and E24.
    EXPECT_EQ(Positions(), (Valves{1, 0, 0, 1}));

    // The cycles of E21 and E24 are still set here, so the exercise run has to win over them.
    variable.CONTROLLER_STATE = DT_EXERCISE;
    Run({&FOURWAYVALVE_task});
    EXPECT_EQ(Positions(), (Valves{0, 0, 0, 0}));
}

TEST_F(FourWayValveTest, TheDetectorNeedsARunningUnitOutOfDefrostWithValidReadings)
{
    // Each case changes one thing in a baseline that reads as a stuck valve, so a wrong result
    // points to a single condition. The changes are captureless lambdas, which convert to plain
    // function pointers.
    struct Case {
        void (*change)();
        bool reversed;
        const char* what;
    };
    const Case cases[] = {
        {[] {}, true, "T8 below T9"},
        {[] { variable.SENSORS_E24_T8_TEMP = 300; }, false, "T8 equal to T9"},
        {[] { variable.DEFROST_E24_CYCLE = 1; }, false, "defrosting"},
        {[] { variable.COMPRESSOR_E24_E1 = 0; }, false, "compressor off"},
        {[] { variable.SENSORS_E24_T8_STATUS = 0; }, false, "T8 broken"},
        {[] { variable.SENSORS_E24_T9_STATUS = 0; }, false, "T9 broken"},
    };
    for (const Case& c : cases) {
        // The whole baseline is written again for each case, because a change would otherwise last
        // into the next one and SetUp leaves E24 defrosting. T8 lies just 0.1 degrees below T9,
        // the smallest difference there is.
        variable.DEFROST_E24_CYCLE = 0;
        variable.COMPRESSOR_E24_E1 = 1;
        variable.SENSORS_E24_T8_STATUS = 1;
        variable.SENSORS_E24_T9_STATUS = 1;
        variable.SENSORS_E24_T8_TEMP = 299;
        variable.SENSORS_E24_T9_TEMP = 300;
        c.change();
        EXPECT_EQ(FOURWAYVALVE_1A_ALARM_T8T9_DELTA_4(), c.reversed) << c.what;
        EXPECT_FALSE(FOURWAYVALVE_1A_ALARM_T8T9_DELTA_3()) << c.what;
    }
}

TEST_F(FourWayValveTest, TheAlarmsAreRegisteredWithTheTaskAndTheExitPutsEveryValveToHeating)
{
    // The task's init in SetUp has already registered the detector; no pass has run yet.
    EXPECT_EQ(ALERT_info[aID_FOUR_WAY_VALVE_E24].Detector, &FOURWAYVALVE_1A_ALARM_T8T9_DELTA_4);
    EXPECT_EQ(ALERT_info[aID_FOUR_WAY_VALVE_E24].Timer, 900) << "category 2";
    Run({&FOURWAYVALVE_task});
    Exit({&FOURWAYVALVE_task});
    // The defrost cycles are still set and the pass before reversed three valves, so the zeros
    // come from the exit itself.
    EXPECT_EQ(Positions(), (Valves{0, 0, 0, 0}));
    EXPECT_EQ(ALERT_info[aID_FOURWAYVALVE_DELTA_ERROR].TextTag, 0);
}

}  // namespace
