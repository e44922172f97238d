// The long run's plant on its own, without a controller: the floor heating holds the house at
// 20 degrees on the heating curve it is laid for, the tank loses what a real one does, the mixing
// valve sets the flow between the tank and the return by its position, a defrost takes its heat
// from the heating water, and each unit's temperatures are its own.
#include "heating_system.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tally.h"

namespace {

using namespace plant;

constexpr double STEP = 5.0;

// The controller's heating curve as delivered for floor heating: 22 degrees at +20 outdoors,
// 35 at its cold end, -10.
double FactoryCurve(double outdoor)
{
    return 22.0 + (35.0 - 22.0) * (20.0 - std::max(outdoor, -10.0)) / 30.0;
}

PlantLayout Layout(int units, bool air_water = false)
{
    PlantLayout layout;
    layout.units = units;
    layout.air_water = air_water;
    return layout;
}

// `seconds` of `system` driven so.
void Keep(HeatingSystem& system, double seconds, const PlantDrive& drive)
{
    for (double elapsed = 0; elapsed < seconds; elapsed += STEP) {
        system.Advance(STEP, drive);
    }
}

PlantDrive Heating(int unit)
{
    PlantDrive drive;
    drive.units[unit].running = true;
    drive.units[unit].pump = true;
    return drive;
}

// A modulated unit held on the curve: the room settles near 20 degrees through the day's swing.
// The floor is laid for the curve's cold end; towards its warm end (22 degrees of flow with no
// loss at +20 outdoors) the straight curve gives a little more than the floor needs.
TEST(HeatingSystemTest, TheFloorHeatingHoldsTheRoomAt20DegreesOnTheHeatingCurve)
{
    PlantLayout layout = Layout(1);
    layout.modulated = true;
    HeatingSystem system(layout, 0.0);
    double hertz = 40;
    Range room;
    for (double second = 0; second < 3 * DAY; second += STEP) {
        hertz = std::clamp(hertz + 0.2 * (FactoryCurve(system.Outdoor()) - system.Flow()), 0.0, 90.0);
        PlantDrive drive = Heating(0);
        drive.units[0].hertz = hertz;
        system.Advance(STEP, drive);
        if (second >= DAY) {
            room.Add(system.Room());
        }
    }
    EXPECT_NEAR(room.Mean(), DESIGN_ROOM, 0.5);
    EXPECT_GT(room.lowest, DESIGN_ROOM - 0.8);
    EXPECT_LT(room.highest, DESIGN_ROOM + 0.8);
}

TEST(HeatingSystemTest, ATankStandingADayLosesAboutTwoKilowattHours)
{
    HotWaterTank tank(TANK_LITRES, TANK_STANDING_LOSS, 55.0, IMMERSION_HEATER_LAYER);
    for (double second = 0; second < DAY; second += STEP) {
        tank.Advance(STEP, {});
    }
    const double lost = (55.0 - tank.Mean()) * TANK_LITRES * WATER_HEAT / HOUR;
    EXPECT_GT(lost, 1.5);
    EXPECT_LT(lost, 2.5);
}

// A draw takes hot water from the top and lets cold in at the bottom: one shower leaves the
// sensor pocket hot, three bring the cold up to it while the top stays hot.
TEST(HeatingSystemTest, ADrawLeavesColdWaterBelowTheHot)
{
    HotWaterTank tank(TANK_LITRES, TANK_STANDING_LOSS, 55.0, IMMERSION_HEATER_LAYER);
    HotWaterTank::Flows shower;
    shower.drawn = 9.0;
    for (int showers = 1; showers <= 3; ++showers) {
        for (double second = 0; second < 8 * MINUTE; second += STEP) {
            tank.Advance(STEP, shower);
        }
        if (showers == 1) {
            EXPECT_GT(tank.Sensor(), 51.0);
        }
    }
    EXPECT_LT(tank.Sensor(), 45.0);
    EXPECT_GT(tank.Top(), 54.0);
}

// Three baths' worth of draws back to back empty the tank of its heat long before they end: the
// draws count the heat the tank gave, not what was asked of it, and the ledger of a plant that
// makes no heat balances to the last rounding.
TEST(HeatingSystemTest, DrawsFromATankRunColdCountOnlyTheHeatItGave)
{
    constexpr double BATH = 12.0;
    constexpr double DRAW_TIME = 40 * MINUTE;
    constexpr int DRAWS = 3;
    HeatingSystem system(Layout(1), 0.0);
    system.SetExtraDraw(BATH);
    Keep(system, DRAWS * DRAW_TIME, PlantDrive{});
    system.SetExtraDraw(0.0);
    Keep(system, 8 * HOUR - DRAWS * DRAW_TIME, PlantDrive{});

    const DeliveredEnergy energy = system.Energy();
    EXPECT_GT(energy.drawn, 5.0);
    EXPECT_LT(energy.drawn, DRAWS * BATH * DRAW_TIME / HOUR / 2);
    EXPECT_NEAR(energy.Unbalanced(), 0.0, 1e-6);
}

// In a fixed-temperature plant the flow is the tank's water and the return mixed by the valve's
// position, which its motor moves from shut to open in its running time.
TEST(HeatingSystemTest, TheMixingValveSetsTheFlowBetweenTheTankAndTheReturn)
{
    PlantLayout layout = Layout(1);
    layout.fixed_temperature = true;
    HeatingSystem system(layout, 0.0);
    Keep(system, 30 * MINUTE, PlantDrive{});
    const double shut = system.Flow();
    EXPECT_LT(shut, 30.0);

    PlantDrive opening;
    opening.valve_opening = true;
    Keep(system, VALVE_RUNNING_TIME / 2, opening);
    EXPECT_NEAR(system.Valve(), 0.5, 0.02);
    const double half = system.Flow();
    Keep(system, VALVE_RUNNING_TIME, opening);
    EXPECT_DOUBLE_EQ(system.Valve(), 1.0);
    EXPECT_GT(half, shut + 5.0);
    EXPECT_GT(system.Flow(), half + 5.0);

    PlantDrive closing;
    closing.valve_closing = true;
    Keep(system, VALVE_RUNNING_TIME, closing);
    EXPECT_DOUBLE_EQ(system.Valve(), 0.0);
    EXPECT_LT(system.Flow(), half);
}

// Reversed, an air/water unit takes heat from the water it circulates: its condenser falls below
// the water coming in and the heating water cools.
TEST(HeatingSystemTest, ADefrostTakesItsHeatFromTheHeatingWater)
{
    HeatingSystem system(Layout(1, true), 0.0);
    Keep(system, 10 * MINUTE, Heating(0));
    const double heated = system.Flow();
    PlantDrive defrost = Heating(0);
    defrost.units[0].reversed = true;
    Keep(system, 5 * MINUTE, defrost);
    const UnitTemperatures& unit = system.Unit(0);
    EXPECT_LT(unit.condenser, unit.inlet - 2.0);
    EXPECT_LT(system.Flow(), heated - 5.0);
    EXPECT_GT(unit.coil->Temperature(), 0.0);
}

// Of two units the one that charges the tank reads its own hot condenser; the stopped one's still
// water takes the machine room's temperature.
TEST(HeatingSystemTest, EachUnitReadsItsOwnCondenser)
{
    HeatingSystem system(Layout(2), 0.0);
    PlantDrive charging = Heating(0);
    charging.units[0].to_tank = true;
    const double tank = system.TankSensor();
    Keep(system, 2 * HOUR, charging);
    EXPECT_GT(system.TankSensor(), tank + 5.0);
    EXPECT_GT(system.Unit(0).condenser, system.TankSensor());
    EXPECT_NEAR(system.Unit(1).condenser, MACHINE_ROOM, 3.0);
    EXPECT_NEAR(system.Unit(1).inlet, system.Unit(1).condenser, 0.01);
}

// A heater in a unit's flow warming still water: its overheat thermostat cuts it at 95 degrees and
// gives it back at 75, so that the water swings between the two and never boils.
TEST(HeatingSystemTest, AHeaterWarmingStillWaterStopsAtItsThermostat)
{
    HeatingSystem system(Layout(1), 0.0);
    PlantDrive still;
    still.units[0].heater = ELECTRIC_HEATER_POWER;
    Range water;
    for (double second = 0; second < 2 * HOUR; second += 1.0) {
        system.Advance(1.0, still);
        if (second > HOUR) {
            water.Add(system.Unit(0).condenser);
        }
    }
    EXPECT_LT(water.highest, HEATER_CUT_OUT + 1.0);
    EXPECT_GT(water.lowest, HEATER_CUT_IN - 1.0);
    EXPECT_LT(water.lowest, HEATER_CUT_IN + 1.0);
}

}  // namespace
