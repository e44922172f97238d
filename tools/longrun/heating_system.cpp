// The heat balance of the house, its heating circuit, the units, the tank and the additional heat.
#include "heating_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace plant;

namespace {

// The loss of one house per kelvin.
constexpr double HOUSE_LOSS = DESIGN_LOSS / (DESIGN_ROOM - DESIGN_OUTDOOR);
constexpr double INITIAL_TANK = 48.0;  // just below where the first charge starts

// The floor's surface over the room when it gives `heat`.
double FloorExcess(double heat, double floor)
{
    // The inverse of the floor's output in Advance, where heat is floor times the excess to the
    // power of FLOOR_EXPONENT.
    return std::pow(heat / floor, 1.0 / FLOOR_EXPONENT);
}

double TankLitres(const PlantLayout& layout)
{
    return layout.fixed_temperature ? ACCUMULATOR_LITRES * layout.units
           : layout.units > 1       ? SHARED_TANK_LITRES
                                    : TANK_LITRES;
}

int HeaterLayer(const PlantLayout& layout)
{
    return layout.fixed_temperature ? CONTACTOR_STAGES_LAYER : IMMERSION_HEATER_LAYER;
}

// The standing loss grows with the tank's surface.
double TankLoss(double litres)
{
    // Surface goes with the two-thirds power of volume, so eight times the litres lose four times
    // the heat.
    return TANK_STANDING_LOSS * std::pow(litres / TANK_LITRES, 2.0 / 3.0);
}

double Kwh(double kw, double seconds)
{
    return kw * seconds / HOUR;
}

}  // namespace

bool PlantDrive::Heats() const
{
    return tank_heater > 0.0 || boiler ||
           std::any_of(units.begin(), units.end(), [](const UnitDrive& unit) { return unit.running || unit.heater > 0.0; });
}

double HeatingSystem::OutdoorAt(double second_of_day) const
{
    // The cosine is 1 at midnight and -1 at noon, which puts the two ends of the swing there. It
    // repeats daily, so the clock may run on past one day.
    return OUTDOOR_MEAN - colder_by - OUTDOOR_SWING * std::cos(2.0 * std::numbers::pi * second_of_day / DAY);
}

double HeatingSystem::DrawAt(double second_of_day, int households)
{
    double power = 0.0;
    for (int household = 0; household < households; ++household) {
        // Each further household's day runs FLAT_DRAW_OFFSET hours later than the one before,
        // which spreads the peaks. Draws that still overlap add up.
        const double hour = std::fmod(second_of_day, DAY) / HOUR - household * FLAT_DRAW_OFFSET;
        for (const Draw& draw : DRAWS) {
            if (hour >= draw.hour && hour < draw.hour + draw.minutes / MINUTE) {
                power += draw.power;
            }
        }
    }
    return power;
}

// The loops are laid for the heating curve's cold end: there the house loses `at_end`, the water
// falls the design drop through the loops and its mean stands over the screed by what the loops
// pass to it.
HeatingSystem::HeatingSystem(const PlantLayout& layout, double second_of_day, double colder_by)
    : layout(layout),
      colder_by(colder_by),
      houses(layout.units),
      loss(HOUSE_LOSS * houses),
      floor(FLOOR_EMISSION * houses),
      clock(second_of_day),
      outdoor(OutdoorAt(second_of_day)),
      tank(TankLitres(layout), TankLoss(TankLitres(layout)), INITIAL_TANK, HeaterLayer(layout))
{
    // With the default curve end of -10 degrees and the room at 20, this is the loss over 30
    // kelvin.
    const double at_end = loss * (DESIGN_ROOM - layout.curve_end_outdoor);
    circuit_flow = at_end / DESIGN_FLOOR_DROP;
    const double end_water = layout.curve_end_flow - DESIGN_FLOOR_DROP / 2;
    // The lower limit of 1 kelvin keeps the divisor positive when the curve's flow temperature
    // leaves nothing between water and screed.
    loops = at_end / std::max(end_water - DESIGN_ROOM - FloorExcess(at_end, floor), 1.0);

    // The starting temperatures are solved outwards from the room, each layer just warm enough to
    // pass on the heat the house is losing, so the run starts in balance and not with a long
    // warm-up.
    const double heat = loss * (room - outdoor);
    screed = room + FloorExcess(heat, floor);
    water = screed + heat / loops;
    const double drop = heat / circuit_flow;
    flow = water + drop / 2;
    for (int index = 0; index < layout.units; ++index) {
        UnitTemperatures& unit = units[index];
        unit.condenser = unit.inlet = water - drop / 2;
        unit.hot_gas = Surroundings();
        unit.brine_in = unit.brine_out = BRINE_IN;
        if (layout.air_water) {
            // Only air/water units get a coil, and its presence is what UnitCapacity and
            // AdvanceUnit test for.
            unit.coil.emplace(outdoor);
        }
    }
    // Must come after every starting temperature is set, since Energy reports the stored heat as
    // the difference from this.
    initial_heat = Heat();
}

double HeatingSystem::Heat() const
{
    // The boiler is counted in every layout. Without external heat its temperature never changes,
    // so it drops out of the difference Energy takes.
    double heat = houses * (HOUSE_HEAT_CAPACITY * room + SCREED_HEAT_CAPACITY * screed + CIRCUIT_HEAT_CAPACITY * water +
                            BOILER_HEAT_CAPACITY * boiler);
    for (int index = 0; index < layout.units; ++index) {
        heat += CONDENSER_HEAT_CAPACITY * units[index].condenser;
    }
    return heat / HOUR + tank.Heat();
}

DeliveredEnergy HeatingSystem::Energy() const
{
    DeliveredEnergy delivered = energy;
    delivered.stored = Heat() - initial_heat;
    return delivered;
}

double HeatingSystem::Surroundings() const
{
    return layout.air_water ? outdoor : MACHINE_ROOM;
}

double HeatingSystem::UnitCapacity(const UnitTemperatures& unit, const UnitDrive& drive) const
{
    // A modulated unit's capacity follows its frequency alone, even in an air/water plant.
    // Otherwise an air/water unit gives its rated figure at 7 degrees outdoors and, at -3, ten
    // times the per-kelvin figure less.
    double capacity = layout.modulated ? MODULATED_CAPACITY_PER_HERTZ * drive.hertz
                      : layout.air_water
                          ? AIR_SOURCE_CAPACITY_AT_7 - AIR_SOURCE_CAPACITY_PER_KELVIN * (7.0 - outdoor)
                          : GROUND_SOURCE_CAPACITY;
    capacity *= 1.0 - CAPACITY_LOSS_PER_CONDENSING_KELVIN * std::max(0.0, unit.condenser - RATED_CONDENSING);
    if (unit.coil) {
        capacity *= 1.0 - ICED_CAPACITY_LOSS * unit.coil->Frost();
    }
    return std::max(0.0, capacity);
}

// The units whose water goes to the heating circuit join it through the low-loss header: when
// they move more water than the circuit, part of theirs comes back to them, otherwise part of
// the circuit's passes them by.
HeatingSystem::Header HeatingSystem::MixUnits(double circuit_return, const PlantDrive& drive) const
{
    double units_flow = 0.0;
    double heat = 0.0;
    for (int index = 0; index < layout.units; ++index) {
        const UnitDrive& unit = drive.units[index];
        // A unit left out here must be one that AdvanceUnit sends to the tank coil or treats as
        // standing, or its heat would count twice or vanish. The compressor is not asked about: a
        // unit that only pumps still mixes its water in.
        if (unit.pump && !unit.to_tank && !layout.fixed_temperature) {
            units_flow += CONDENSER_FLOW;
            heat += CONDENSER_FLOW * units[index].condenser;
        }
    }
    // With no unit feeding the header the circuit just gets its own return back, and the division
    // below is avoided.
    if (units_flow == 0.0) {
        return {circuit_return, circuit_return};
    }
    const double units_mean = heat / units_flow;
    // With units moving 3 at 36 degrees and a circuit moving 2 with a return of 30, the flow is 36
    // and the inlet (2 * 30 + 1 * 36) / 3 = 32. The units then give 3 * 4 = 12, just what the
    // circuit takes, 2 * 6. With units moving only 1, the flow is 33 and the inlet 30.
    if (units_flow >= circuit_flow) {
        return {units_mean, (circuit_flow * circuit_return + (units_flow - circuit_flow) * units_mean) / units_flow};
    }
    return {(units_flow * units_mean + (circuit_flow - units_flow) * circuit_return) / circuit_flow, circuit_return};
}

// The mixing valve lets the tank's top water (fixed temperature) or the boiler's (external heat)
// into the flow by its position; what it takes comes back at the temperature it meets.
double HeatingSystem::MixValve(double units_flow, double circuit_return, double& taken)
{
    if (layout.fixed_temperature) {
        taken = valve * circuit_flow * (tank.Top() - circuit_return);
        return circuit_return + valve * (tank.Top() - circuit_return);
    }
    // A boiler no warmer than the flow adds nothing, so an open valve never cools the flow and the
    // heat taken is never negative.
    if (layout.external_heat && boiler > units_flow) {
        taken = valve * circuit_flow * (boiler - units_flow);
        return units_flow + valve * (boiler - units_flow);
    }
    taken = 0.0;
    return units_flow;
}

void HeatingSystem::AdvanceUnit(int index, double seconds, const UnitDrive& drive, double heating_inlet,
                                double& to_tank)
{
    UnitTemperatures& unit = units[index];
    const bool to_tank_coil = drive.to_tank || layout.fixed_temperature;
    double leaving = 0.0;  // kW the water takes away
    // Without flow the condenser drifts towards its surroundings; this heat turns negative,
    // warming the unit, when it is the colder of the two.
    if (!drive.pump) {
        leaving = (unit.condenser - Surroundings()) * CONDENSER_HEAT_CAPACITY / STANDING_UNIT_TIME;
        unit.inlet = unit.condenser;
    } else if (to_tank_coil) {
        leaving = tank.CoilHeat(unit.condenser, CONDENSER_FLOW);
        // The inlet follows from the heat the coil took, so that flow times temperature drop
        // equals the heat leaving.
        unit.inlet = unit.condenser - leaving / CONDENSER_FLOW;
        to_tank += leaving;
    } else {
        unit.inlet = heating_inlet;
        leaving = CONDENSER_FLOW * (unit.condenser - heating_inlet);
    }
    const double capacity = drive.running ? UnitCapacity(unit, drive) : 0.0;
    // In a defrost the sign turns: a share of the capacity is drawn out of the condenser water,
    // which cools.
    const double compressor = drive.reversed ? -DEFROST_SHARE_FROM_WATER * capacity : capacity;
    bool& cut_out = heater_cut_out[index];
    // Once cut out, the heater stays off until the condenser has fallen to HEATER_CUT_IN, so it
    // does not flutter around one limit. The state is kept for each unit between steps.
    cut_out = unit.condenser >= HEATER_CUT_OUT || (cut_out && unit.condenser > HEATER_CUT_IN);
    const double heater = cut_out ? 0.0 : drive.heater;
    unit.condenser += seconds * (compressor + heater - leaving) / CONDENSER_HEAT_CAPACITY;
    energy.compressors += Kwh(std::max(0.0, compressor), seconds);
    energy.additional += Kwh(heater, seconds);
    // Heat leaving with the pump on is still in the plant, in the circuit or the tank, so only a
    // standing unit's loss and the heat a defrost takes count as lost.
    energy.lost += Kwh(std::max(0.0, -compressor) + (drive.pump ? 0.0 : leaving), seconds);

    // The coil is advanced at the end of this method, so this is its temperature from the step
    // before.
    const double source = unit.coil ? unit.coil->Temperature() : BRINE_IN - BRINE_DROP;
    const double evaporating = source - EVAPORATION_BELOW_SOURCE;
    const double hot_gas = drive.reversed ? HOT_GAS_DEFROSTING
                                          : unit.condenser + HOT_GAS_OVER_CONDENSING +
                                                HOT_GAS_PER_KELVIN_OF_LIFT * (unit.condenser - evaporating);
    const double target = drive.running ? hot_gas : Surroundings();
    const double time = drive.running ? HOT_GAS_RUNNING_TIME : HOT_GAS_STANDING_TIME;
    unit.hot_gas = target + (unit.hot_gas - target) * std::exp(-seconds / time);
    unit.brine_out = drive.running ? BRINE_IN - BRINE_DROP : BRINE_IN;
    if (unit.coil) {
        unit.coil->Advance(seconds, outdoor, drive.running, drive.reversed);
    }
}

// The burner's heat is what the additional heat gives; the mixing valve takes it on to the flow.
void HeatingSystem::AdvanceBoiler(double seconds, bool burner, double taken)
{
    const double firing = burner && boiler < BOILER_THERMOSTAT ? BOILER_POWER * houses : 0.0;
    // This local hides the member of the same name, which is the houses' loss per kelvin.
    const double loss = BOILER_LOSS * houses * (boiler - MACHINE_ROOM);
    // The heat taken is already that of the whole circuit, so unlike the firing and the loss it is
    // not scaled by the number of houses.
    boiler += seconds * (firing - taken - loss) / (BOILER_HEAT_CAPACITY * houses);
    energy.additional += Kwh(firing, seconds);
    energy.lost += Kwh(loss, seconds);
}

// Heat flows are worked out from the temperatures at the start of the step, and what leaves one
// part enters another in the same amount; that keeps DeliveredEnergy in balance. The order
// matters: the valve moves first, the header and mixing valve read condensers, boiler and tank
// before these advance, and the tank comes last because it needs the units' coil heat.
void HeatingSystem::Advance(double seconds, const PlantDrive& drive)
{
    clock += seconds;
    outdoor = OutdoorAt(clock);
    // With both outputs on they cancel and the valve stands still.
    const int direction = (drive.valve_opening ? 1 : 0) - (drive.valve_closing ? 1 : 0);
    valve = std::clamp(valve + direction * seconds / VALVE_RUNNING_TIME, 0.0, 1.0);

    // A screed colder than the room passes no heat; the limit also keeps a negative base out of
    // the power.
    const double to_room = floor * std::pow(std::max(0.0, screed - room), FLOOR_EXPONENT);
    const double to_screed = loops * (water - screed);
    // The water temperature is the loops' mean, so the return lies half the drop below it: 6 kW at
    // a flow of 1.2 kW per kelvin is a drop of 5, and the return is 2.5 below the mean.
    const double circuit_return = water - to_screed / (2 * circuit_flow);
    const Header header = MixUnits(circuit_return, drive);
    double taken = 0.0;
    flow = MixValve(header.flow, circuit_return, taken);
    // The circuit flow, loops and loss were sized for all houses in the constructor, while the
    // heat capacities are for one house and are multiplied here.
    water += seconds * (circuit_flow * (flow - circuit_return) - to_screed) / (CIRCUIT_HEAT_CAPACITY * houses);
    screed += seconds * (to_screed - to_room) / (SCREED_HEAT_CAPACITY * houses);
    const double house_loss = loss * (room - outdoor);
    room += seconds * (to_room - house_loss) / (HOUSE_HEAT_CAPACITY * houses);
    energy.lost += Kwh(house_loss, seconds);

    double coil = 0.0;
    for (int index = 0; index < layout.units; ++index) {
        // The condensers are still those MixUnits read, so the units give up just the heat the
        // circuit received above.
        AdvanceUnit(index, seconds, drive.units[index], header.inlet, coil);
    }
    if (layout.external_heat) {
        AdvanceBoiler(seconds, drive.boiler, taken);
    }
    HotWaterTank::Flows flows;
    flows.coil = coil;
    flows.heater = drive.tank_heater;
    flows.drawn = DrawAt(clock, layout.units) + extra_draw;
    if (layout.fixed_temperature) {
        // The same valve position and return as in MixValve, so the tank loses what the flow
        // gained.
        flows.circuit_flow = valve * circuit_flow;
        flows.circuit_return = circuit_return;
    }
    const HotWaterTank::Outflows out = tank.Advance(seconds, flows);
    // The tank's outflows are added without conversion, as they come as energy for the step and
    // not as power.
    energy.lost += out.lost;
    energy.additional += Kwh(drive.tank_heater, seconds);
    energy.drawn += out.drawn;
}
