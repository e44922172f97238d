// The plant behind the I/O boards: roles of the boards' inputs and outputs, and the heat balance.
#include "plant.h"

#include "BigBaseBoard.h"
#include "CompressorBoard.h"
#include "core/configuration.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

using enum PlantInput;
constexpr PlantInput N = None;

constexpr uint16_t COMPRESSOR_RELAY = BigBaseBoard::RELAY_REGISTERS[8];  // Do9
constexpr uint16_t VALVE_RELAY_1 = BigBaseBoard::RELAY_REGISTERS[4];     // Do5
constexpr uint16_t VALVE_RELAY_2 = BigBaseBoard::RELAY_REGISTERS[6];     // Do7

// What a board carries: its temperature inputs, the register that runs its compressor and the
// diverting valves to the hot-water tank.
constexpr int MOST_TEMPERATURE_INPUTS = BigBaseBoard::TEMPERATURE_INPUTS;
struct BoardRoles {
    PlantInput inputs[MOST_TEMPERATURE_INPUTS];
    std::optional<uint16_t> compressor;
    std::vector<uint16_t> valves;
};

const BoardRoles HEAT_PUMP{{Flow, Outdoor, Tank, Room, HotGas, CondenserOut, CondenserIn, N, N}, COMPRESSOR_RELAY,
                           {VALVE_RELAY_1}};
const BoardRoles FURTHER_UNIT{{N, N, N, N, HotGas, CondenserOut, CondenserIn, N, N}, COMPRESSOR_RELAY, {VALVE_RELAY_1}};
const BoardRoles OUTDOOR_UNIT{{N, N, N, N, HotGas, CondenserOut, CondenserIn, N, N}, COMPRESSOR_RELAY, {}};
const BoardRoles INDOOR_UNIT{{Flow, Outdoor, Tank, Room, N, CondenserOut, CondenserOut, N, N}, std::nullopt,
                             {VALVE_RELAY_1, VALVE_RELAY_2}};
const BoardRoles REAL_ESTATE_OUTDOOR_UNIT{{N, N, N, N, HotGas, N, CondenserIn, N, N}, COMPRESSOR_RELAY, {}};
const BoardRoles NO_ROLES{{N, N, N, N, N, N, N, N, N}, std::nullopt, {}};
// The modulated plant's compressor board: the room has a sensor board of its own, and the
// compressor runs while the controller sends it a speed.
const BoardRoles MODULATED_UNIT{{Flow, Outdoor, Tank, HotGas, CondenserOut, CondenserIn, N, N, N},
                                CompressorBoard::COMPRESSOR_SIGNAL, {CompressorBoard::OUTPUT_REGISTERS[0]}};

// By variant; the real-estate variant's first board (address 0) is the heat pump, the others
// further units.
constexpr int REAL_ESTATE_VARIANT = 3;
const BoardRoles* const ROLES_BY_VARIANT[BigBaseBoard::VARIANT_COUNT] = {&HEAT_PUMP, &HEAT_PUMP, &HEAT_PUMP,
    &FURTHER_UNIT, &OUTDOOR_UNIT, &INDOOR_UNIT, &INDOOR_UNIT, &REAL_ESTATE_OUTDOOR_UNIT, &INDOOR_UNIT, &NO_ROLES};

const BoardRoles& RolesOf(const BoxLayout& fitting)
{
    if (fitting.kind == BoardKind::IOBK27) {
        return MODULATED_UNIT;
    }
    if (fitting.variant == REAL_ESTATE_VARIANT && fitting.address == 0) {
        return HEAT_PUMP;
    }
    return *ROLES_BY_VARIANT[fitting.variant];
}

// The value after `seconds` of first-order approach to `target` with time constant `tau`.
double Approach(double value, double target, double tau, double seconds)
{
    return target + (value - target) * std::exp(-seconds / tau);
}

// A base board's core set up as its box says: address first (the real-estate variant takes its
// captions from it), then variant, sliders and digital inputs.
std::unique_ptr<BoardCore> FitBaseBoard(CanBusHub& hub, const BoxLayout& box)
{
    auto board = std::make_unique<BigBaseBoard>(hub);
    board->BoardAddressChange(std::to_string(std::max(box.address, 0)));
    board->ComboBox1Change(box.variant);
    for (int slider = 0; slider < box.preset->sliders; ++slider) {
        board->TrackBarChange(static_cast<uint16_t>(slider), box.preset->positions[slider]);
    }
    for (int input = 0; input < BigBaseBoard::DIGITAL_INPUTS; ++input) {
        board->CheckBoxClick(static_cast<uint16_t>(BigBaseBoard::FIRST_DIGITAL_INPUT + input),
                             ((box.preset->inputsOn >> input) & 1) != 0);
    }
    return board;
}

// The compressor board keeps the settings it is made with, as its panel does.
std::unique_ptr<BoardCore> FitBoard(CanBusHub& hub, const BoxLayout& box)
{
    if (box.kind == BoardKind::IOBK27) {
        return std::make_unique<CompressorBoard>(hub);
    }
    return FitBaseBoard(hub, box);
}

constexpr double MINUTE = 60.0;
constexpr double HOUR = 3600.0;
constexpr double DAY = 24.0 * HOUR;

}  // namespace

std::vector<const BoxLayout*> PlantBoardBoxes(int configuration)
{
    std::vector<const BoxLayout*> boxes;
    if (const BoardSetup* entry = FindBoardConfiguration(configuration)) {
        for (const BoxLayout& box : entry->boxes) {
            if (box.kind == BoardKind::BigBase || box.kind == BoardKind::IOBK27) {
                boxes.push_back(&box);
            }
        }
    }
    return boxes;
}

Plant::Plant(CanBusHub& hub, int configuration)
    : fixed_temperature(CONFIGURATION_IsIn(CONFIGURATIONS_FIXED_TEMPERATURE, static_cast<uint8_t>(configuration)))
{
    for (const BoxLayout* fitting : PlantBoardBoxes(configuration)) {
        const BoardRoles& roles = RolesOf(*fitting);
        boards.push_back(FittedBoard{FitBoard(hub, *fitting), roles.inputs, roles.compressor, roles.valves});
    }
    ShowInputs();
}

void Plant::Advance(uint32_t milliseconds)
{
    FollowOutputs(milliseconds / 1000.0);
    ShowInputs();
    StepBoards(milliseconds);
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

void Plant::FollowOutputs(double seconds)
{
    int running = 0;
    bool valve_to_tank = false;
    for (FittedBoard& board : boards) {
        const std::vector<uint16_t>& registers = board.core->Registers;
        valve_to_tank = valve_to_tank || std::any_of(board.diverting_valves.begin(), board.diverting_valves.end(),
                                                     [&registers](uint16_t relay) { return registers[relay] != 0; });
        if (!board.compressor) {
            continue;
        }
        const bool on = registers[*board.compressor] != 0;
        counts.compressor_starts += on && !board.compressor_was_on;
        counts.compressor_stops += !on && board.compressor_was_on;
        board.compressor_was_on = on;
        running += on;
    }
    const bool was_charging = charging;
    charging = running > 0 && (fixed_temperature || valve_to_tank);
    counts.hot_water_cycles += was_charging && !charging;

    elapsed_seconds += seconds;
    // Coldest at midnight, mildest at noon.
    state.outdoor = -2.0 - 6.0 * std::cos(2.0 * std::numbers::pi * elapsed_seconds / DAY);
    state.tank = charging ? Approach(state.tank, 65.0, HOUR, seconds)
                          : Approach(state.tank, fixed_temperature ? state.room : 10.0, 15 * HOUR, seconds);
    if (fixed_temperature) {
        state.flow = Approach(state.flow, std::max(state.room, state.tank - 10.0), 30 * MINUTE, seconds);
    } else if (running > 0 && !valve_to_tank) {
        state.flow = Approach(state.flow, 45.0 + 5.0 * running, 30 * MINUTE, seconds);
    } else {
        state.flow = Approach(state.flow, state.room, 2 * HOUR, seconds);
    }
    state.room += seconds / HOUR * (0.04 * (state.outdoor - state.room) + 0.05 * (state.flow - state.room));
    state.hot_gas = running > 0 ? Approach(state.hot_gas, 85.0, 5 * MINUTE, seconds)
                                : Approach(state.hot_gas, state.room, 30 * MINUTE, seconds);
}

double Plant::Temperature(PlantInput input, bool compressor_on) const
{
    const double supply = charging ? state.tank : state.flow;
    switch (input) {
    case Flow: return state.flow;
    case Outdoor: return state.outdoor;
    case Tank: return state.tank;
    case Room: return state.room;
    case HotGas: return state.hot_gas;
    case CondenserOut: return compressor_on ? supply + 5.0 : supply;
    case CondenserIn: return compressor_on ? supply - 2.0 : supply;
    case None: break;
    }
    return 0.0;
}

void Plant::ShowInputs()
{
    const bool any_compressor_on = std::any_of(
        boards.begin(), boards.end(), [](const FittedBoard& board) { return board.compressor_was_on; });
    for (FittedBoard& board : boards) {
        const bool on = board.compressor ? board.compressor_was_on : any_compressor_on;
        for (uint16_t input = 0; input < MOST_TEMPERATURE_INPUTS; ++input) {
            if (board.inputs[input] != None) {
                const double tenths = std::round(Temperature(board.inputs[input], on) * 10.0);
                board.core->TrackBarChange(input, static_cast<int16_t>(tenths));
            }
        }
    }
}
