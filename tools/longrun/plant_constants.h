// Every number of the long run's plant, each with what it rests on: the winter day, the house and
// its floor heating, the heat-pump units, the hot-water tank and the household's draws, the additional
// heat and the mixing valve, and the evaporator coil of the air/water units. Powers are in kW,
// heat capacities in kJ per kelvin, temperatures in degrees Celsius, times in seconds.
//
// Each heat-pump unit serves one house of this size: the real-estate plants with two or four units
// serve a building of as many, its flats sharing one tank.
#pragma once

#include <array>

namespace plant {

constexpr double MINUTE = 60.0;
constexpr double HOUR = 3600.0;
constexpr double DAY = 24.0 * HOUR;
// Water: 4.19 kJ per kg and kelvin, a litre weighing a kilogram.
constexpr double WATER_HEAT = 4.19;

// ---- The winter day: coldest (-8 degrees) at midnight, mildest (+4) at noon, a January day in
// central Sweden.
constexpr double OUTDOOR_MEAN = -2.0;
constexpr double OUTDOOR_SWING = 6.0;

// ---- The house: a 150 m² detached house that loses 6 kW at the design outdoor temperature of
// -20 degrees with 20 degrees indoors (40 W per m², a house of the 1980s): 150 W per kelvin.
constexpr double DESIGN_OUTDOOR = -20.0;
constexpr double DESIGN_ROOM = 20.0;
constexpr double DESIGN_LOSS = 6.0;
constexpr double FLOOR_AREA = 150.0;
// Its structure and furnishings store about 40 Wh per m² and kelvin (timber frame on a concrete
// slab): 6 kWh per kelvin, so that left alone it cools with a time constant of 40 hours.
constexpr double HOUSE_HEAT_CAPACITY = 6.0 * HOUR;

// ---- The floor heating, as the controller's factory settings assume (underfloor heating, its
// curve ending at 35 degrees). The floor gives the room 8.92 W per m² for each kelvin of its
// surface over the room to the power 1.1 (the basic characteristic of EN 1264).
constexpr double FLOOR_EMISSION = 8.92e-3 * FLOOR_AREA;
constexpr double FLOOR_EXPONENT = 1.1;
// The pipes lie in 50 mm of screed: 7.5 m³ at 2000 kg per m³ and 0.9 kJ per kg and kelvin.
constexpr double SCREED_HEAT_CAPACITY = 7.5 * 2000 * 0.9;
// 150 litres of water in the floor loops (16 mm pipe, 15 cm apart) and the pipes to them.
constexpr double CIRCUIT_HEAT_CAPACITY = 150 * WATER_HEAT;
// The loops are laid so that the heating curve's flow at its cold end holds the room at
// 20 degrees, the water falling 5 K through them there (a 35/30 system): their pipe spacing gives
// the screed its heat per kelvin of water over screed.
constexpr double DESIGN_FLOOR_DROP = 5.0;

// ---- The heat-pump units. A ground-source unit gives 7 kW at B0/W35 (brine at 0, flow at 35
// degrees), with the brine nearly as warm at the design temperature as on any winter day: it
// covers the house's 6 kW alone.
constexpr double GROUND_SOURCE_CAPACITY = 7.0;
// An air/water unit gives 9 kW at A7/W35 and 0.1 kW less for each kelvin colder outdoors: 6.3 kW
// at the design temperature, enough for the house.
constexpr double AIR_SOURCE_CAPACITY_AT_7 = 9.0;
constexpr double AIR_SOURCE_CAPACITY_PER_KELVIN = 0.1;
// The modulated ground-source unit gives 0.1 kW per hertz at W35: 2 kW at its lowest 20 Hz, 9 kW
// at its highest 90 Hz.
constexpr double MODULATED_CAPACITY_PER_HERTZ = 0.1;
// A higher condensing temperature costs capacity: 0.6 % per kelvin above 35 degrees.
constexpr double CAPACITY_LOSS_PER_CONDENSING_KELVIN = 0.006;
constexpr double RATED_CONDENSING = 35.0;
// A fully iced coil costs a fifth of an air/water unit's capacity.
constexpr double ICED_CAPACITY_LOSS = 0.2;
// Reversed for a defrost, the circuit takes from the heating water what its evaporator takes
// from the air otherwise: the capacity less the compressor's own power, two thirds of it at a
// COP of 3.
constexpr double DEFROST_SHARE_FROM_WATER = 0.65;
// The heat-carrier pump G2 moves 25 litres a minute through the condenser: the water warms 4 K in
// a 7 kW condenser.
constexpr double CONDENSER_FLOW = 25.0 / MINUTE * WATER_HEAT;
// The condenser, its pipes and the unit's water: 10 litres and 20 kg of copper and steel
// (0.45 kJ per kg and kelvin): about 50 kJ per kelvin, so that the flow follows a start within a
// minute.
constexpr double CONDENSER_HEAT_CAPACITY = 10 * WATER_HEAT + 20 * 0.45;
// Still water in a stopped unit takes its surroundings' temperature within an hour: the machine
// room at 20 degrees, or the outdoor air around an air/water unit.
constexpr double STANDING_UNIT_TIME = HOUR;
constexpr double MACHINE_ROOM = 20.0;
// The brine of a borehole in January returns at +2 degrees; the running evaporator takes 3 K out
// of it.
constexpr double BRINE_IN = 2.0;
constexpr double BRINE_DROP = 3.0;
// The refrigerant evaporates 5 K below the brine leaving the evaporator, or below the coil.
constexpr double EVAPORATION_BELOW_SOURCE = 5.0;
// The hot gas leaves the compressor 20 K above the condensing temperature and a further 0.3 K for
// each kelvin of lift from evaporation to condensing (about 75 degrees heating at 40 from -10,
// 100 degrees making hot water at 60 in the cold); it follows within 3 minutes of a start and
// cools within half an hour of a stop. Reversed for a defrost it stands near 50 degrees.
constexpr double HOT_GAS_OVER_CONDENSING = 20.0;
constexpr double HOT_GAS_PER_KELVIN_OF_LIFT = 0.3;
constexpr double HOT_GAS_RUNNING_TIME = 3 * MINUTE;
constexpr double HOT_GAS_STANDING_TIME = 30 * MINUTE;
constexpr double HOT_GAS_DEFROSTING = 50.0;

// ---- The hot-water tank: 250 litres for the household, in six layers from the bottom up, so
// that the cold water a draw lets in stays at the bottom. The flats of a real-estate plant share
// one tank of 500 litres: their draws seldom come together.
constexpr double TANK_LITRES = 250.0;
constexpr double SHARED_TANK_LITRES = 500.0;
constexpr int TANK_LAYERS = 6;
// The charging coil fills the bottom third; the tank's sensor pocket is at 40 % of the height,
// where heat-pump tanks place it. The immersion heater and the accumulator's contactor stages sit at
// the pocket's height: the controller switches them on that sensor, so the sensor must see the water
// they warm (above the pocket they would run on while the water below stayed cold, and boil the
// water above them).
constexpr int COIL_LAYERS = 2;
constexpr int SENSOR_LAYER = 2;
constexpr int IMMERSION_HEATER_LAYER = SENSOR_LAYER;
constexpr int CONTACTOR_STAGES_LAYER = SENSOR_LAYER;
// A 3.5 m² smooth coil passes 3 kW per kelvin: with the unit's 25 litres a minute the flow stands
// about 4 K over the water around the coil at the end of a charge.
constexpr double COIL_CONDUCTANCE = 3.0;
// 2.0 kWh a day of standing loss at 55 degrees in a 20 degrees room: a well-insulated 250 litre
// tank (50 mm of foam).
constexpr double TANK_STANDING_LOSS = 2.0 * HOUR / DAY / (55.0 - 20.0);
constexpr double TANK_ROOM = 20.0;
constexpr double COLD_WATER = 10.0;
// A fixed-temperature plant keeps the house's heat in its tank too: an accumulator of 500 litres.
constexpr double ACCUMULATOR_LITRES = 500.0;

// The household of three: two morning showers, the dishes, a bath and an evening shower, 6.1 kWh
// of hot water a day (about 140 litres at 55 degrees, 2 kWh a person). Each draw: its start in hours of the day,
// its length in minutes and its power. In a real-estate plant each further flat draws the same a
// quarter of an hour after the one before.
struct Draw {
    double hour;
    double minutes;
    double power;
};
constexpr std::array<Draw, 5> DRAWS = {{
    {6.5, 8, 9.0},    // shower, 1.2 kWh
    {7.0, 8, 9.0},    // shower
    {18.5, 15, 2.0},  // dishes, 0.5 kWh
    {20.0, 10, 12.0}, // bath, 2 kWh
    {21.0, 8, 9.0},   // shower
}};
constexpr double FLAT_DRAW_OFFSET = 0.25;

// ---- Additional heat. An electric heater board and the fixed-temperature plant's contactor
// stages give 9 kW at full power (the controller's power per unit as delivered), the contactor
// stages one and two thirds of it; an immersion heater gives 3 kW.
constexpr double ELECTRIC_HEATER_POWER = 9.0;
constexpr double IMMERSION_HEATER_POWER = 3.0;
// The modulated plant's heater: three relay stages of 3 kW.
constexpr double HEATER_STAGE_POWER = 3.0;
// A heater in a unit's flow has its overheat thermostat in the unit's water: at 95 degrees it cuts
// the heater's power, which it gives back once the water has cooled to 75 (a flow heater's safety
// thermostat; the limiter behind it, reset by hand, is left out).
constexpr double HEATER_CUT_OUT = 95.0;
constexpr double HEATER_CUT_IN = 75.0;
// The external heat source: a 12 kW pellet boiler holding its 60 litres of water at 75 degrees,
// losing 0.1 kW to its room when hot.
constexpr double BOILER_POWER = 12.0;
constexpr double BOILER_HEAT_CAPACITY = 60 * WATER_HEAT;
constexpr double BOILER_THERMOSTAT = 75.0;
constexpr double BOILER_LOSS = 0.1 / (75.0 - 20.0);
// The mixing valve's motor runs from closed to open in 5 minutes (the controller's running time as
// delivered).
constexpr double VALVE_RUNNING_TIME = 5 * MINUTE;

// ---- The sensors: NTC sensors strapped to the pipes or sitting in pockets follow the water with
// a time constant of half a minute.
constexpr double SENSOR_TIME = 30.0;

// ---- The evaporator coil of an air/water unit. Frost forms in air below 5 degrees and ices the
// coil fully in two hours of running (humid winter air around 0 degrees).
constexpr double FROST_AIR = 5.0;
constexpr double ICING_TIME = 2 * HOUR;
// The running coil lies 4 K below the air clean and a further 8 K fully iced.
constexpr double CLEAN_COIL_GAP = 4.0;
constexpr double FROST_COIL_GAP = 8.0;
// Full frost is about 6 kg of ice: 2 MJ to melt, 5 minutes of a reversed 7 kW circuit. While it
// melts the coil stands just above freezing; bare, it warms towards 35 degrees within a minute.
constexpr double MELTING_TIME = 5 * MINUTE;
constexpr double MELTING_COIL = 0.5;
constexpr double DEFROSTED_COIL = 35.0;
constexpr double COIL_TIME = MINUTE;

}  // namespace plant
