// The heat balance of the plant behind the boards: the winter day outdoors, the house and its
// floor heating, the heat-pump units with their condensers, the low-loss header that joins them
// to the floor loops, the hot-water tank with the household's draws, and the additional heat.
// The units heat the circuit or, through their diverting valves, the tank's coil; reversed for a
// defrost, a unit takes its heat from the heating water. In a fixed-temperature plant the units
// heat only the tank and the circuit takes its heat from the tank through the mixing valve; with
// external heat the mixing valve lets boiler water into the flow. The numbers and their sources
// are in plant_constants.h.
#pragma once

#include <array>
#include <optional>

#include "coil.h"
#include "tank.h"

constexpr int MOST_UNITS = 4;

// What kind of plant the boards run.
struct PlantLayout {
    int units = 1;  // heat-pump units E21.., each serving a house of its own size
    bool air_water = false;
    bool modulated = false;
    bool fixed_temperature = false;
    bool external_heat = false;
    double flow_heaters_rated = 0.0;  // kW of every electric heater fitted in the units' flow
    // The heating curve's cold end, outdoor and flow temperature: the floor heating is laid to
    // hold the room at 20 degrees with that flow at that outdoor temperature.
    double curve_end_outdoor = -10.0;
    double curve_end_flow = 35.0;
};

// What the boards' outputs ask of one unit.
struct UnitDrive {
    bool running = false;
    double hertz = 0.0;  // the modulated compressor's frequency
    bool to_tank = false;
    bool reversed = false;
    bool pump = false;
    double heater = 0.0;  // kW of the electric heater in the unit's flow
};

struct PlantDrive {
    std::array<UnitDrive, MOST_UNITS> units{};
    double tank_heater = 0.0;  // kW of the immersion heater or the contactor stages
    bool boiler = false;
    bool valve_opening = false;
    bool valve_closing = false;

    // A compressor, a heater, the contactor stages or the burner is on.
    bool Heats() const;
};

// A unit's temperatures as its sensors read them.
struct UnitTemperatures {
    double condenser = 20.0;  // the water leaving it (T8; T10 of an air/water unit)
    double inlet = 20.0;      // the water entering it (T9)
    double hot_gas = 20.0;    // T6
    double brine_in = 0.0;    // T10 and T11 of a ground-source unit
    double brine_out = 0.0;
    std::optional<EvaporatorCoil> coil;  // T11 of an air/water unit
};

// Heat delivered so far, in kWh, and where it went.
struct DeliveredEnergy {
    double compressors = 0.0;
    double additional = 0.0;  // what the heaters, the contactor stages and the boiler's burner gave
    double drawn = 0.0;       // heat the household's hot water took from the tank
    double lost = 0.0;        // to the outdoors, to the rooms around the tank, units and boiler, and to defrosts
    double stored = 0.0;      // more in the houses, floors, water and boiler than at the start

    // Heat given less heat drawn, lost and stored: 0 for a plant that makes no heat of its own.
    double Unbalanced() const { return compressors + additional - drawn - lost - stored; }
};

class HeatingSystem {
public:
    // At `second_of_day`, the house and its floor settled with the room at 20 degrees; the winter
    // day's air `colder_by` kelvin colder than the usual one all day.
    HeatingSystem(const PlantLayout& layout, double second_of_day, double colder_by = 0.0);

    void Advance(double seconds, const PlantDrive& drive);
    // From now on the household draws `kw` besides its day's draws (0: its draws alone).
    void SetExtraDraw(double kw) { extra_draw = kw; }

    double Outdoor() const { return outdoor; }
    double Room() const { return room; }
    double Flow() const { return flow; }
    double TankSensor() const { return tank.Sensor(); }
    // The tank's hottest water, at its top.
    double TankTop() const { return tank.Top(); }
    // 0 closed, 1 open.
    double Valve() const { return valve; }
    const UnitTemperatures& Unit(int unit) const { return units[unit]; }
    DeliveredEnergy Energy() const;

    // The outdoor temperature at a second of the day.
    double OutdoorAt(double second_of_day) const;
    // What `households` draw, in kW, at a second of the day.
    static double DrawAt(double second_of_day, int households);

private:
    struct Header {
        double flow;   // the circuit's flow temperature the units give
        double inlet;  // what the units in heating position take in
    };
    Header MixUnits(double circuit_return, const PlantDrive& drive) const;
    double UnitCapacity(const UnitTemperatures& unit, const UnitDrive& drive) const;
    double Surroundings() const;
    void AdvanceUnit(int index, double seconds, const UnitDrive& drive, double heating_inlet, double& to_tank);
    double MixValve(double units_flow, double circuit_return, double& from_tank);
    void AdvanceBoiler(double seconds, bool burner, double taken);
    // The heat in the plant over 0 degrees, in kWh.
    double Heat() const;

    PlantLayout layout;
    double colder_by;
    double houses;
    // Per kelvin: the house's loss, the water's flow through the loops, the loops' heat to the
    // screed; and the floor's output per kelvin to its exponent.
    double loss;
    double circuit_flow;
    double loops;
    double floor;
    double clock;  // second of the day
    double outdoor;
    double room = plant::DESIGN_ROOM;
    double screed;
    double water;  // the loops' mean water temperature
    double flow;
    double valve = 0.0;
    double boiler = plant::MACHINE_ROOM;
    double extra_draw = 0.0;
    HotWaterTank tank;
    std::array<UnitTemperatures, MOST_UNITS> units{};
    std::array<bool, MOST_UNITS> heater_cut_out{};  // the heater's overheat thermostat has cut it
    DeliveredEnergy energy;
    double initial_heat;
};
