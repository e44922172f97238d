// The plant behind the boards: how each board is fitted, the roles of its inputs and outputs,
// and the heat balance.
#include "plant.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <string>

#include "AdditionalHeatBoard.h"
#include "BigBaseBoard.h"
#include "CompressorBoard.h"
#include "HeaterBoard.h"
#include "PowerGuardBoard.h"
#include "SmallOptionalBoard.h"
#include "core/configuration.h"

namespace {

using enum PlantInput;
constexpr PlantInput N = None;

constexpr uint16_t COMPRESSOR_RELAY = BigBaseBoard::RELAY_REGISTERS[8];      // Do9
constexpr uint16_t FOUR_WAY_VALVE_RELAY = BigBaseBoard::RELAY_REGISTERS[1];  // Do2
constexpr uint16_t VALVE_RELAY_1 = BigBaseBoard::RELAY_REGISTERS[4];         // Do5
constexpr uint16_t VALVE_RELAY_2 = BigBaseBoard::RELAY_REGISTERS[6];         // Do7
constexpr uint16_t HEATER_RELAY_1 = BigBaseBoard::RELAY_REGISTERS[9];        // Do10
constexpr uint16_t HEATER_RELAY_2 = BigBaseBoard::RELAY_REGISTERS[11];       // Do12
constexpr int MOST_TEMPERATURE_INPUTS = BigBaseBoard::TEMPERATURE_INPUTS;

// An output that runs additional heat: the register, its value at full power, and the share
// of one compressor's heat it then gives.
struct Heater {
    uint16_t output;
    uint16_t full;
    double share;
};

}  // namespace

// What a board carries: its temperature inputs, the register that runs its compressor, the
// diverting valves to the hot-water tank, the four-way valve that turns its compressor's heat to
// the coil, and the outputs that run additional heat.
struct BoardRoles {
    std::array<PlantInput, MOST_TEMPERATURE_INPUTS> inputs{};
    std::optional<uint16_t> compressor;
    std::vector<uint16_t> valves;
    std::optional<uint16_t> four_way_valve;
    std::vector<Heater> heaters;

    bool HasCoil() const { return std::find(inputs.begin(), inputs.end(), Coil) != inputs.end(); }
};

namespace {

// The heating board's external heat (the mixing valve's signal) and its two relays for electric
// heat: contactor stages of one and two thirds in a fixed-temperature plant, otherwise heaters.
const std::vector<Heater> HEATING_BOARD_HEATERS = {
    {BigBaseBoard::ANALOG_OUTPUT, 100, 1.0}, {HEATER_RELAY_1, 1, 1.0 / 3}, {HEATER_RELAY_2, 1, 2.0 / 3}};

const BoardRoles HEAT_PUMP{{Flow, Outdoor, Tank, Room, HotGas, CondenserOut, CondenserIn, N, N}, COMPRESSOR_RELAY,
                           {VALVE_RELAY_1}, std::nullopt, HEATING_BOARD_HEATERS};
const BoardRoles FURTHER_UNIT{{N, N, N, N, HotGas, CondenserOut, CondenserIn, N, N}, COMPRESSOR_RELAY,
                              {VALVE_RELAY_1}, std::nullopt, {}};
const BoardRoles OUTDOOR_UNIT{{N, N, CoilAir, N, HotGas, N, CondenserIn, N, Coil}, COMPRESSOR_RELAY, {},
                              FOUR_WAY_VALVE_RELAY, {}};
const BoardRoles INDOOR_UNIT{{Flow, Outdoor, Tank, Room, N, CondenserOut, CondenserOut, N, N}, std::nullopt,
                             {VALVE_RELAY_1, VALVE_RELAY_2}, std::nullopt, HEATING_BOARD_HEATERS};
const BoardRoles NO_ROLES{{}, std::nullopt, {}, std::nullopt, {}};
// The modulated plant's compressor board: the room has a sensor board of its own, and the
// compressor runs while the controller sends it a speed.
const BoardRoles MODULATED_UNIT{{Flow, Outdoor, Tank, HotGas, CondenserOut, CondenserIn, N, N, N},
                                CompressorBoard::COMPRESSOR_SIGNAL, {CompressorBoard::OUTPUT_REGISTERS[0]},
                                std::nullopt, {}};
// The electric heater boards: the power the soft-control board delivers, the signal the
// additional-heat board is sent.
const BoardRoles HEATER_BOARD{{}, std::nullopt, {}, std::nullopt, {{HeaterBoard::DELIVERED_POWER, 1000, 1.0}}};
const BoardRoles ADDITIONAL_HEAT_BOARD{{}, std::nullopt, {}, std::nullopt,
                                       {{AdditionalHeatBoard::REQUESTED_SIGNAL, 1000, 1.0}}};

// By kind of board in the order of BoardKind; base boards by variant.
const BoardRoles* const ROLES_BY_KIND[] = {nullptr,       &NO_ROLES, &HEATER_BOARD, &ADDITIONAL_HEAT_BOARD,
                                           &NO_ROLES,     &MODULATED_UNIT, &NO_ROLES};
static_assert(std::size(ROLES_BY_KIND) == static_cast<size_t>(BoardKind::FWR5238) + 1, "every kind has its roles");
// The real-estate variant's first board (address 0) is the heat pump, the others further units.
constexpr int REAL_ESTATE_VARIANT = 3;
const BoardRoles* const ROLES_BY_VARIANT[BigBaseBoard::VARIANT_COUNT] = {&HEAT_PUMP, &HEAT_PUMP, &HEAT_PUMP,
    &FURTHER_UNIT, &OUTDOOR_UNIT, &INDOOR_UNIT, &INDOOR_UNIT, &OUTDOOR_UNIT, &INDOOR_UNIT, &NO_ROLES};

const BoardRoles& RolesOf(const BoxLayout& box)
{
    if (box.kind != BoardKind::BigBase) {
        return *ROLES_BY_KIND[static_cast<size_t>(box.kind)];
    }
    if (box.variant == REAL_ESTATE_VARIANT && box.address == 0) {
        return HEAT_PUMP;
    }
    return *ROLES_BY_VARIANT[box.variant];
}

// The value after `seconds` of first-order approach to `target` with time constant `tau`.
double Approach(double value, double target, double tau, double seconds)
{
    return target + (value - target) * std::exp(-seconds / tau);
}

// Each board as its panel comes and as its box sets it: address first (the real-estate variant
// takes its captions from it), then variant, sliders, digital inputs and the Enabled box.
void SetAddress(BoardCore& board, const BoxLayout& box)
{
    if (box.address >= 0) {
        board.BoardAddressChange(std::to_string(box.address));
    }
}

template <class Board>
std::unique_ptr<BoardCore> FitAsMade(CanBusHub& hub, const BoxLayout& box)
{
    auto board = std::make_unique<Board>(hub);
    SetAddress(*board, box);
    return board;
}

template <class Board>
std::unique_ptr<BoardCore> FitVariant(CanBusHub& hub, const BoxLayout& box)
{
    auto board = std::make_unique<Board>(hub);
    SetAddress(*board, box);
    if (box.variantChange) {
        board->ComboBox1Change(box.variant);
    }
    return board;
}

std::unique_ptr<BoardCore> FitBaseBoard(CanBusHub& hub, const BoxLayout& box)
{
    std::unique_ptr<BoardCore> board = FitVariant<BigBaseBoard>(hub, box);
    for (int slider = 0; slider < box.preset->sliders; ++slider) {
        board->TrackBarChange(static_cast<uint16_t>(slider), box.preset->positions[slider]);
    }
    for (int input = 0; input < BigBaseBoard::DIGITAL_INPUTS; ++input) {
        board->CheckBoxClick(static_cast<uint16_t>(BigBaseBoard::FIRST_DIGITAL_INPUT + input),
                             ((box.preset->inputsOn >> input) & 1) != 0);
    }
    return board;
}

// The power guard's sliders are current-sensor counts; the configurations that fit it leave it
// off the bus.
std::unique_ptr<BoardCore> FitPowerGuard(CanBusHub& hub, const BoxLayout& box)
{
    auto board = std::make_unique<PowerGuardBoard>(hub);
    for (int phase = 0; phase < box.preset->sliders; ++phase) {
        board->Ai2Change(static_cast<uint16_t>(PowerGuardBoard::FIRST_SENSOR + phase),
                         static_cast<uint16_t>(box.preset->positions[phase]));
    }
    board->EnabledClick(!box.preset->powerGuard);
    return board;
}

using Fitter = std::unique_ptr<BoardCore> (*)(CanBusHub&, const BoxLayout&);
// In the order of BoardKind.
const Fitter FITTERS[] = {FitBaseBoard,   FitVariant<SmallOptionalBoard>, FitVariant<HeaterBoard>,
                          FitAsMade<AdditionalHeatBoard>, FitAsMade<RoomSensorBoard>, FitAsMade<CompressorBoard>,
                          FitPowerGuard};
static_assert(std::size(FITTERS) == static_cast<size_t>(BoardKind::FWR5238) + 1, "every kind of board is fitted");

constexpr double MINUTE = 60.0;
constexpr double HOUR = 3600.0;
constexpr double DAY = 24.0 * HOUR;

// Coldest at midnight, mildest at noon.
double OutdoorAt(double second_of_day)
{
    return -2.0 - 6.0 * std::cos(2.0 * std::numbers::pi * second_of_day / DAY);
}

// What the tank is charged towards, and the flow heated towards, by the compressors that heat and
// the additional heat. A compressor alone takes the tank to 65 degrees; additional heat further.
double ChargedTank(const Plant::Sources& sources)
{
    return 50.0 + (sources.heating > 0 ? 15.0 : 0.0) + 25.0 * std::min(sources.additional, 1.0);
}

double HeatedFlow(const Plant::Sources& sources, double room)
{
    return sources.heating > 0 ? 45.0 + 5.0 * sources.heating + 15.0 * sources.additional
                               : room + 30.0 * sources.additional;
}

bool SendsToTank(const BoardRoles& roles, const std::vector<uint16_t>& registers)
{
    return std::any_of(roles.valves.begin(), roles.valves.end(),
                       [&registers](uint16_t relay) { return registers[relay] != 0; });
}

// In shares of a compressor's heat.
double AdditionalHeat(const BoardRoles& roles, const std::vector<uint16_t>& registers)
{
    double heat = 0.0;
    for (const Heater& heater : roles.heaters) {
        heat += heater.share * std::min(1.0, static_cast<double>(registers[heater.output]) / heater.full);
    }
    return heat;
}

int16_t Tenths(double degrees)
{
    return static_cast<int16_t>(std::round(degrees * 10.0));
}

}  // namespace

void Durations::Add(double seconds)
{
    shortest = count == 0 ? seconds : std::min(shortest, seconds);
    total += seconds;
    ++count;
}

Plant::Plant(CanBusHub& hub, int configuration, double start_hour, std::optional<HeldSlider> held)
    : held(held),
      start_seconds(start_hour * HOUR),
      fixed_temperature(CONFIGURATION_IsIn(CONFIGURATIONS_FIXED_TEMPERATURE, static_cast<uint8_t>(configuration)))
{
    state.outdoor = OutdoorAt(start_seconds);
    if (const BoardSetup* entry = FindBoardConfiguration(configuration)) {
        for (const BoxLayout& box : entry->boxes) {
            const BoardRoles& roles = RolesOf(box);
            FittedBoard board{FITTERS[static_cast<size_t>(box.kind)](hub, box), &roles, std::nullopt};
            if (roles.HasCoil()) {
                board.coil.emplace(state.outdoor);
            }
            board.room_unit = dynamic_cast<RoomSensorBoard*>(board.core.get());
            boards.push_back(std::move(board));
        }
    }
    if (held && held->board < boards.size()) {
        boards[held->board].core->TrackBarChange(held->input, held->tenths);
    }
    ShowInputs();
}

void Plant::Advance(uint32_t milliseconds)
{
    FollowOutputs(milliseconds / 1000.0);
    ShowInputs();
}

void Plant::StepBoards(uint32_t milliseconds)
{
    board_milliseconds += milliseconds;
    for (; board_milliseconds >= 100; board_milliseconds -= 100) {
        second_milliseconds += 100;
        for (FittedBoard& board : boards) {
            board.core->Step100ms();
        }
        if (second_milliseconds >= 1000) {
            second_milliseconds -= 1000;
            for (FittedBoard& board : boards) {
                board.core->Step1s();
            }
        }
    }
}

void Plant::FollowCompressor(FittedBoard& board, bool on)
{
    if (on == board.compressor_on) {
        return;
    }
    const double period = elapsed_seconds - board.since;
    if (on) {
        ++counts.compressor_starts;
        if (board.stopped_once) {
            counts.stop_times.Add(period);
        }
    } else {
        ++counts.compressor_stops;
        counts.run_times.Add(period);
        board.stopped_once = true;
    }
    board.compressor_on = on;
    board.since = elapsed_seconds;
}

Plant::Sources Plant::FollowBoards(double seconds)
{
    Sources sources;
    for (FittedBoard& board : boards) {
        const BoardRoles& roles = *board.roles;
        const std::vector<uint16_t>& registers = board.core->Registers;
        sources.valve_to_tank = sources.valve_to_tank || SendsToTank(roles, registers);
        sources.additional += AdditionalHeat(roles, registers);
        if (!roles.compressor) {
            continue;
        }
        FollowCompressor(board, registers[*roles.compressor] != 0);
        board.defrosting = roles.four_way_valve && registers[*roles.four_way_valve] != 0;
        if (board.coil) {
            board.coil->Advance(seconds, state.outdoor, board.compressor_on, board.defrosting);
        }
        sources.running += board.compressor_on;
        sources.heating += board.compressor_on && !board.defrosting;
    }
    return sources;
}

void Plant::FollowOutputs(double seconds)
{
    elapsed_seconds += seconds;
    state.outdoor = OutdoorAt(start_seconds + elapsed_seconds);
    const Sources sources = FollowBoards(seconds);
    const bool heated = sources.heating > 0 || sources.additional > 0.0;
    const bool was_charging = charging;
    charging = heated && (fixed_temperature || sources.valve_to_tank);
    counts.hot_water_cycles += was_charging && !charging;

    state.tank = charging ? Approach(state.tank, ChargedTank(sources), HOUR, seconds)
                          : Approach(state.tank, fixed_temperature ? state.room : 10.0, 15 * HOUR, seconds);
    if (fixed_temperature) {
        state.flow = Approach(state.flow, std::max(state.room, state.tank - 10.0), 30 * MINUTE, seconds);
    } else if (heated && !sources.valve_to_tank) {
        state.flow = Approach(state.flow, HeatedFlow(sources, state.room), 30 * MINUTE, seconds);
    } else {
        state.flow = Approach(state.flow, state.room, 2 * HOUR, seconds);
    }
    state.room += seconds / HOUR * (0.04 * (state.outdoor - state.room) + 0.05 * (state.flow - state.room));
    state.hot_gas = sources.running > 0 ? Approach(state.hot_gas, 85.0, 5 * MINUTE, seconds)
                                        : Approach(state.hot_gas, state.room, 30 * MINUTE, seconds);
}

double Plant::Temperature(PlantInput input, const FittedBoard& board, bool compressor_on) const
{
    const double supply = charging ? state.tank : state.flow;
    switch (input) {
    case Flow: return state.flow;
    case Outdoor:
    case CoilAir: return state.outdoor;
    case Tank: return state.tank;
    case Room: return state.room;
    case HotGas: return state.hot_gas;
    case CondenserOut: return compressor_on ? supply + 5.0 : supply;
    case CondenserIn: return compressor_on ? supply - 2.0 : supply;
    case Coil: return board.coil ? board.coil->Temperature() : state.outdoor;
    case None: break;
    }
    return 0.0;
}

void Plant::ShowInputs()
{
    const bool any_compressor_on = std::any_of(
        boards.begin(), boards.end(), [](const FittedBoard& board) { return board.compressor_on; });
    for (size_t index = 0; index < boards.size(); ++index) {
        FittedBoard& board = boards[index];
        const bool on = board.roles->compressor ? board.compressor_on : any_compressor_on;
        for (uint16_t input = 0; input < MOST_TEMPERATURE_INPUTS; ++input) {
            const bool is_held = held && held->board == index && held->input == input;
            if (board.roles->inputs[input] != None && !is_held) {
                board.core->TrackBarChange(input, Tenths(Temperature(board.roles->inputs[input], board, on)));
            }
        }
        if (board.room_unit != nullptr) {
            board.room_unit->Ai1Change(Tenths(state.room));
        }
    }
}
