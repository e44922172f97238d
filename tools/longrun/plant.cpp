// The plant behind the boards: how each board is fitted, how its registers are wired to the
// heating system, and what the plant counts.
#include "plant.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>
#include <string>

#include "AdditionalHeatBoard.h"
#include "BigBaseBoard.h"
#include "BoardNames.h"
#include "CompressorBoard.h"
#include "HeaterBoard.h"
#include "PowerGuardBoard.h"
#include "SmallOptionalBoard.h"
#include "core/communication/boardtables.h"
#include "core/configuration.h"
#include "core/sysvar/sysvar.h"
#include "hostcore/board_configurations.h"

using Role = Plant::Role;

namespace {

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

// The room sensor, on the base board or in the room unit.
constexpr const char* ROOM_SENSOR = "E11.T5";

// What the variable a register carries stands for in the plant, for unit `unit` (0 for E21),
// on boards of `board_type` only when that is not 0. A unit's T10 and T11 are its brine in and
// out on a ground-source unit, its condenser and its coil on an air/water one; T12 is the air
// entering the coil.
struct WiringRule {
    int variable;
    Role role;
    int unit;
    int board_type = 0;
    const char* name = "";  // a sensor's or an output's, as the plant's drawings name it
};

#define UNIT_WIRING(n)                                                                                          \
    {ID_SENSORS_E2##n##_T6, Role::HotGas, n - 1, 0, "E2" #n ".T6"},                                             \
        {ID_SENSORS_E2##n##_T8, Role::CondenserOut, n - 1, 0, "E2" #n ".T8"},                                   \
        {ID_SENSORS_E2##n##_T9, Role::CondenserIn, n - 1, 0, "E2" #n ".T9"},                                    \
        {ID_SENSORS_E2##n##_T10, Role::CollectorIn, n - 1, 0, "E2" #n ".T10"},                                  \
        {ID_SENSORS_E2##n##_T11, Role::CollectorOut, n - 1, 0, "E2" #n ".T11"},                                 \
        {ID_SENSORS_E2##n##_T12, Role::Outdoor, n - 1, 0, "E2" #n ".T12"},                                      \
        {ID_COMPRESSOR_E2##n##_E1, Role::Compressor, n - 1, 0, "E2" #n "'s compressor"},                        \
        {ID_D_VALVE_E2##n##_Q21, Role::DivertingValve, n - 1, 0, "diverting valve E2" #n ".Q21"},               \
        {ID_FOURWAY_VALVE_E2##n##_Q31, Role::FourWayValve, n - 1, 0, "four-way valve E2" #n ".Q31"},            \
        {ID_CIRCULATION_E2##n##_G2_DIGITAL, Role::Pump, n - 1, 0, "E2" #n "'s pump"},                           \
        {ID_ADDITIONAL_ELECTRIC_SIGNAL_OUT_##n, Role::HeaterPower, n - 1}

const WiringRule WIRING[] = {
    {ID_SENSORS_E11_T1, Role::Flow, 0, 0, "E11.T1"},
    {ID_SENSORS_E10_T2, Role::Outdoor, 0, 0, "E10.T2"},
    {ID_SENSORS_E41_T3, Role::Tank, 0, 0, "E41.T3"},
    {ID_SENSORS_E42_T3, Role::Tank, 0, 0, "E42.T3"},  // the second sensor of the real-estate plants' one tank
    {ID_SENSORS_E11_T5, Role::Room, 0, 0, ROOM_SENSOR},
    UNIT_WIRING(1),
    UNIT_WIRING(2),
    UNIT_WIRING(3),
    UNIT_WIRING(4),
    {ID_HW_ADDITIONAL_VALVE_OPEN, Role::ValveOpen, 0, 0, "the mixing valve's open relay"},
    {ID_HW_ADDITIONAL_VALVE_CLOSE, Role::ValveClose, 0, 0, "the mixing valve's close relay"},
    {ID_HW_IOB37702_DO10, Role::Relay10, 0, 0, "relay Do10"},
    {ID_HW_IOB37702_DO12, Role::Relay12, 0, 0, "relay Do12"},
    {ID_ADDITIONAL_E73_E1_RELAYS, Role::HeaterStage, 0, BOARD_KDM5238, "heater stage E73.E1"},
    {ID_ADDITIONAL_E73_E2_RELAYS, Role::HeaterStage, 0, BOARD_KDM5238, "heater stage E73.E2"},
    {ID_ADDITIONAL_E73_E3_RELAYS, Role::HeaterStage, 0, BOARD_KDM5238, "heater stage E73.E3"},
};
#undef UNIT_WIRING

// The alarm inputs and what each reads while all is well: a unit's motor cut-outs, pressure
// switches and phase monitor closed, the immersion heater's overheat protection closed; the external
// heat source's alarm and the protective anode's fault open.
struct AlarmRule {
    int variable;
    bool healthy;
    const char* name;
    std::optional<int> unit{};  // the unit whose compressor it guards
};

#define UNIT_ALARMS(n)                                                                                     \
    {ID_COMPRESSOR_E2##n##_F11, true, "motor cut-out E2" #n ".F11", n - 1},                                  \
        {ID_COMPRESSOR_E2##n##_F12, true, "motor cut-out E2" #n ".F12", n - 1},                              \
        {ID_COMPRESSOR_E2##n##_RHP, true, "high-pressure switch E2" #n ".RHP", n - 1},                       \
        {ID_COMPRESSOR_E2##n##_RLP, true, "low-pressure switch E2" #n ".RLP", n - 1},                        \
        {ID_COMPRESSOR_E2##n##_B1, true, "phase monitor E2" #n ".B1", n - 1}

const AlarmRule ALARMS[] = {
    UNIT_ALARMS(1),
    UNIT_ALARMS(2),
    UNIT_ALARMS(3),
    UNIT_ALARMS(4),
    {ID_HW_EL_VVB_ALARM, true, "hot-water heater's overheat protection"},
    {ID_ADDITIONAL_E71_E1_F21, false, "external heat source's alarm E71.F21"},
    {ID_HW_PROTECTIVE_ANODE, false, "protective anode E41.F31"},
};
#undef UNIT_ALARMS

const AlarmRule* AlarmRuleOf(int variable)
{
    const auto rule = std::find_if(std::begin(ALARMS), std::end(ALARMS),
                                   [variable](const AlarmRule& alarm) { return alarm.variable == variable; });
    return rule != std::end(ALARMS) ? rule : nullptr;
}

bool IsTemperature(Role role)
{
    return role < Role::Compressor;
}

// The sensors the boards read that the plant leaves at their preset, named as the alerts name them.
struct UnwiredSensor {
    int variable;
    const char* name;
};
const UnwiredSensor UNWIRED_SENSORS[] = {
    {ID_SENSORS_E11_T1B, "E11.T1B"},
    {ID_SENSORS_E41_T1, "E41.T1"},
    {ID_SENSORS_E41_C111_T3, "E41.C111.T3"},
};

// Those the board's message list has it read.
std::vector<std::string> SensorsLeftAtPreset(const BoardCore& board)
{
    std::vector<std::string> sensors;
    for (const BoardMessageList& list : COMMUNICATION_board_lists) {
        if (list.type != board.BoardTypeCode || BoardMessageList_Node(list) != board.Address) {
            continue;
        }
        for (const BoardMessage& message : std::span(list.messages, list.count)) {
            for (const UnwiredSensor& sensor : UNWIRED_SENSORS) {
                if (BoardMessage_IsInput(message) && message.variable == sensor.variable) {
                    sensors.emplace_back(sensor.name);
                }
            }
        }
    }
    return sensors;
}

// The kW an output switches into a unit's flow at its full: a heater board's or a heater stage's.
double RatedHeaterPower(Role role)
{
    return role == Role::HeaterPower   ? plant::ELECTRIC_HEATER_POWER
           : role == Role::HeaterStage ? plant::HEATER_STAGE_POWER
                                       : 0.0;
}

// The board's registers wired as the controller's message list for its type and node has them.
void WireBoard(BoardCore& board, std::vector<Plant::Wire>& inputs, std::vector<Plant::Wire>& outputs,
               std::vector<Plant::Wire>& alarms)
{
    for (const BoardMessageList& list : COMMUNICATION_board_lists) {
        if (list.type != board.BoardTypeCode || BoardMessageList_Node(list) != board.Address) {
            continue;
        }
        for (const BoardMessage& message : std::span(list.messages, list.count)) {
            const auto reg = static_cast<uint16_t>(CANID_Parameter(message.identifier));
            for (const WiringRule& rule : WIRING) {
                if (rule.variable != message.variable || (rule.board_type != 0 && rule.board_type != list.type)) {
                    continue;
                }
                (IsTemperature(rule.role) ? inputs : outputs)
                    .push_back({reg, rule.role, rule.unit, rule.variable, rule.name});
            }
            if (const AlarmRule* alarm = AlarmRuleOf(message.variable)) {
                alarms.push_back({reg, Role::Alarm, 0, message.variable, alarm->name});
            }
        }
    }
}

// The relay an output drives, if it drives one that switches heat.
std::optional<Relay> RelayOf(const Plant::Wire& wire)
{
    switch (wire.role) {
    case Role::Compressor: return static_cast<Relay>(static_cast<int>(Relay::E21) + wire.unit);
    case Role::HeaterStage:
        return wire.variable == ID_ADDITIONAL_E73_E1_RELAYS   ? Relay::HeaterStage1
               : wire.variable == ID_ADDITIONAL_E73_E2_RELAYS ? Relay::HeaterStage2
                                                              : Relay::HeaterStage3;
    case Role::Relay10: return Relay::Do10;
    case Role::Relay12: return Relay::Do12;
    default: return std::nullopt;
    }
}

int16_t Tenths(double degrees)
{
    return static_cast<int16_t>(std::lround(std::clamp(degrees, -300.0, 300.0) * 10.0));
}

// The boards take the outputs from frames eleven passes apart, about 0.4 s in the long run: an
// output that switches back within this time did so at the next frame, a pulse. The mixing valve's
// motor, the fastest output the controller steps, travels a second at a time: two frames or three.
constexpr double SHORTEST_SWITCHING = 0.5;

// The defrost that interrupted a charge gives the diverting valve back within this time.
constexpr double DEFROST_GRACE = 2 * plant::MINUTE;

}  // namespace

const char* RelayName(Relay relay)
{
    static const char* const NAMES[RELAY_COUNT] = {"E21's compressor", "E22's compressor", "E23's compressor",
                                                   "E24's compressor", "heater stage E73.E1", "heater stage E73.E2",
                                                   "heater stage E73.E3", "relay Do10", "relay Do12"};
    return NAMES[static_cast<int>(relay)];
}

std::vector<Plant::FittedBoard> Plant::FitBoards(CanBusHub& hub, int configuration)
{
    std::vector<FittedBoard> boards;
    if (const BoardSetup* entry = FindBoardConfiguration(configuration)) {
        for (const BoxLayout& box : entry->boxes) {
            FittedBoard board{FITTERS[static_cast<size_t>(box.kind)](hub, box), {}, {}, {}, {}, nullptr, {}};
            WireBoard(*board.core, board.inputs, board.outputs, board.alarms);
            for (const Wire& alarm : board.alarms) {
                board.core->CheckBoxClick(alarm.reg, AlarmRuleOf(alarm.variable)->healthy);
            }
            board.room_unit = dynamic_cast<RoomSensorBoard*>(board.core.get());
            boards.push_back(std::move(board));
        }
    }
    return boards;
}

PlantLayout Plant::LayoutOf(int configuration, const std::vector<FittedBoard>& boards)
{
    const auto in = [configuration](ConfigurationSet set) {
        return CONFIGURATION_IsIn(set, static_cast<uint8_t>(configuration));
    };
    PlantLayout layout;
    layout.units = 0;
    for (const FittedBoard& board : boards) {
        for (const Wire& wire : board.outputs) {
            if (wire.role == Role::Compressor) {
                layout.units = std::max(layout.units, wire.unit + 1);
            }
            layout.flow_heaters_rated += RatedHeaterPower(wire.role);
        }
    }
    layout.air_water = in(CONFIGURATIONS_AIR_WATER);
    layout.modulated = in(CONFIGURATIONS_MODULATED);
    layout.fixed_temperature = in(CONFIGURATIONS_FIXED_TEMPERATURE);
    layout.external_heat = in(CONFIGURATIONS_EXTERNAL);
    // The heating curve's cold end as the controller's settings have it (the offsets at its points
    // are 0 as delivered).
    layout.curve_end_outdoor = variable.HEATING_CURVE_RIGHT_X_LOCAL / 10.0;
    layout.curve_end_flow = (variable.HEATING_CURVE_RIGHT_Y_LOCAL + variable.HEATING_CURVE_PARALLEL_OFFSET) / 10.0;
    return layout;
}

std::vector<TemperatureSlider> Plant::TemperatureSliders(int configuration)
{
    CanBusHub hub;
    const std::vector<FittedBoard> boards = FitBoards(hub, configuration);
    const int units = LayoutOf(configuration, boards).units;
    std::vector<TemperatureSlider> sliders;
    for (size_t index = 0; index < boards.size(); ++index) {
        for (const Wire& wire : boards[index].inputs) {
            if (wire.unit < units) {
                sliders.push_back({index, wire.reg, wire.variable, wire.unit, wire.name});
            }
        }
    }
    return sliders;
}

std::vector<AlarmInput> Plant::AlarmInputs(int configuration)
{
    CanBusHub hub;
    const std::vector<FittedBoard> boards = FitBoards(hub, configuration);
    std::vector<AlarmInput> alarms;
    for (size_t index = 0; index < boards.size(); ++index) {
        for (const Wire& wire : boards[index].alarms) {
            alarms.push_back({index, wire.reg, wire.variable, wire.name, AlarmRuleOf(wire.variable)->unit});
        }
    }
    return alarms;
}

// The boards that start again without a word: the controller learns of their start from nothing
// they send.
constexpr uint16_t STARTING_UNANNOUNCED[] = {BOARD_KDM5238, BOARD_IOBK27, BOARD_SLN317C};

std::vector<PlantBoard> Plant::Boards(int configuration)
{
    CanBusHub hub;
    const std::vector<FittedBoard> boards = FitBoards(hub, configuration);
    const int units = LayoutOf(configuration, boards).units;
    const auto of_type = [&](uint16_t type) {
        return std::ranges::count_if(
            boards, [type](const FittedBoard& board) { return board.core->BoardTypeCode == type; });
    };
    const auto unit_sensors = [&](int unit) {
        std::vector<std::string> sensors;
        for (const FittedBoard& board : boards) {
            for (const Wire& wire : board.inputs) {
                if (wire.unit == unit && wire.role != Role::Outdoor && IsTemperature(wire.role)) {
                    sensors.emplace_back(wire.name);
                }
            }
        }
        return sensors;
    };
    std::vector<PlantBoard> described;
    for (size_t index = 0; index < boards.size(); ++index) {
        const FittedBoard& fitted = boards[index];
        const BoardCore& core = *fitted.core;
        if (!core.IsEnabled()) {
            continue;  // fitted off the bus
        }
        PlantBoard board{index, BoardNameOfType(core.BoardTypeCode), 0, SensorsLeftAtPreset(core), {},
                         std::ranges::find(STARTING_UNANNOUNCED, core.BoardTypeCode) == std::end(STARTING_UNANNOUNCED)};
        if (of_type(core.BoardTypeCode) > 1) {
            board.name += " node " + std::to_string(core.Address);
        }
        for (const Wire& wire : fitted.inputs) {
            if (wire.unit < units) {
                board.sensors.emplace_back(wire.name);
            }
        }
        for (const Wire& wire : fitted.outputs) {
            if (wire.unit >= units) {
                continue;
            }
            board.compressors |= wire.role == Role::Compressor ? 1u << wire.unit : 0u;
            if (wire.role == Role::Pump) {
                std::ranges::copy(unit_sensors(wire.unit), std::back_inserter(board.sensors));
            }
            if (*wire.name != '\0') {
                board.outputs.emplace_back(wire.name);
            }
        }
        if (fitted.room_unit != nullptr) {
            board.sensors.emplace_back(ROOM_SENSOR);
        }
        std::ranges::sort(board.sensors);
        board.sensors.erase(std::ranges::unique(board.sensors).begin(), board.sensors.end());
        described.push_back(std::move(board));
    }
    return described;
}

Plant::Plant(CanBusHub& hub, int configuration, double start_hour, PlantFaults faults, double colder_by)
    : boards(FitBoards(hub, configuration)),
      faults(std::move(faults)),
      layout(LayoutOf(configuration, boards)),
      system(layout, start_hour * plant::HOUR, colder_by)
{
    counts.units.resize(layout.units);
    watches.resize(layout.units);
    KeepWiresInUse();
    for (FittedBoard& board : boards) {
        for (const Wire& wire : board.inputs) {
            board.readings.push_back(Temperature(wire));
        }
        board.passes_saw.resize(board.outputs.size());
    }
    ShowInputs(0.0);
}

// The plant follows and shows only the units the configuration has.
void Plant::KeepWiresInUse()
{
    for (FittedBoard& board : boards) {
        std::erase_if(board.inputs, [this](const Wire& wire) { return wire.unit >= layout.units; });
        std::erase_if(board.outputs, [this](const Wire& wire) { return wire.unit >= layout.units; });
    }
}

void Plant::HoldSlider(size_t board, uint16_t input, std::optional<int16_t> tenths)
{
    if (tenths) {
        held_sliders[{board, input}] = *tenths;
    } else {
        held_sliders.erase({board, input});
    }
}

void Plant::PowerBoard(size_t board, bool powered)
{
    FittedBoard& fitted = boards.at(board);
    if (!powered) {
        for (const Wire& wire : fitted.outputs) {
            fitted.core->Registers[wire.reg] = 0;
        }
    }
    fitted.powered = powered;
    fitted.core->EnabledClick(powered);
}

void Plant::TripAlarmInput(int variable, bool tripped)
{
    const bool healthy = AlarmRuleOf(variable)->healthy;
    for (FittedBoard& board : boards) {
        for (const Wire& alarm : board.alarms) {
            if (alarm.variable == variable) {
                board.core->CheckBoxClick(alarm.reg, healthy != tripped);
            }
        }
    }
}

// The slider held now: the one whose turn it is, or the one held for the whole run.
std::optional<HeldSlider> Plant::HeldNow() const
{
    if (faults.hold_seconds > 0.0) {
        const auto turn = static_cast<size_t>(elapsed_seconds / faults.hold_seconds);
        if (turn < faults.held_in_turn.size()) {
            return faults.held_in_turn[turn];
        }
    }
    const std::optional<Flicker>& flicker = faults.flicker;
    if (flicker && (elapsed_seconds < flicker->from_second || elapsed_seconds >= flicker->until_second
                    || std::fmod(elapsed_seconds - flicker->from_second, flicker->period_seconds)
                           >= flicker->held_seconds)) {
        return std::nullopt;
    }
    return faults.held;
}

void Plant::StepBoards(uint32_t milliseconds)
{
    board_milliseconds += milliseconds;
    for (; board_milliseconds >= 100; board_milliseconds -= 100) {
        second_milliseconds += 100;
        for (FittedBoard& board : boards) {
            if (board.powered) {
                board.core->Step100ms();
            }
        }
        if (second_milliseconds >= 1000) {
            second_milliseconds -= 1000;
            for (FittedBoard& board : boards) {
                if (board.powered) {
                    board.core->Step1s();
                }
            }
        }
    }
}

void Plant::Advance(uint32_t milliseconds)
{
    const double seconds = milliseconds / 1000.0;
    const PlantDrive drive = ReadDrive();
    PlantDrive moved = drive;
    moved.valve_opening = drive.valve_opening && !faults.valve_stuck_shut;
    const DeliveredEnergy before = system.Energy();
    system.Advance(seconds, moved);
    const DeliveredEnergy after = system.Energy();
    if (!drive.Heats()) {
        counts.heat_without_output += after.compressors + after.additional - before.compressors - before.additional;
    }
    elapsed_seconds += seconds;
    Count(drive, seconds);
    ShowInputs(seconds);
}

// What each wired output asks for: a compressor's relay (or the modulated one's frequency), the
// valves, the pumps, and the additional heat as the configuration's kind wires it: the relays
// Do10 and Do12 are the contactor stages of a fixed-temperature plant, otherwise the external
// heat source's burner and the tank's immersion heater.
void Plant::Drive(PlantDrive& drive, const Wire& wire, uint16_t value) const
{
    UnitDrive& unit = drive.units[wire.unit];
    const bool on = value != 0;
    switch (wire.role) {
    case Role::Compressor:
        unit.running = on;
        unit.hertz = value;
        break;
    case Role::DivertingValve: unit.to_tank = on; break;
    case Role::FourWayValve: unit.reversed = on; break;
    case Role::Pump: unit.pump = on; break;
    case Role::ValveOpen: drive.valve_opening = on; break;
    case Role::ValveClose: drive.valve_closing = on; break;
    case Role::Relay10:
        if (layout.fixed_temperature) {
            drive.tank_heater += on ? plant::ELECTRIC_HEATER_POWER / 3 : 0.0;
        } else {
            drive.boiler = on && layout.external_heat;
        }
        break;
    case Role::Relay12:
        if (on) {
            drive.tank_heater +=
                layout.fixed_temperature ? plant::ELECTRIC_HEATER_POWER * 2 / 3 : plant::IMMERSION_HEATER_POWER;
        }
        break;
    case Role::HeaterPower:
        unit.heater += RatedHeaterPower(wire.role) * std::min<uint16_t>(value, 1000) / 1000.0;
        break;
    case Role::HeaterStage: unit.heater += on ? RatedHeaterPower(wire.role) : 0.0; break;
    default: break;
    }
}

std::vector<std::string> Plant::OutputsAtWork() const
{
    const PlantDrive drive = ReadDrive();
    std::vector<std::string> on;
    for (int unit = 0; unit < layout.units; ++unit) {
        const UnitDrive& driven = drive.units[unit];
        const std::string name = "E2" + std::to_string(unit + 1) + "'s ";
        const std::pair<bool, const char*> outputs[] = {
            {driven.running, "compressor"}, {driven.pump, "pump"}, {driven.heater > 0.0, "heater"}};
        for (const auto& [output_on, output] : outputs) {
            if (output_on) {
                on.push_back(name + output);
            }
        }
    }
    const std::pair<bool, const char*> shared[] = {{drive.tank_heater > 0.0, "the tank's heater"},
                                                   {drive.boiler, "the burner"},
                                                   {drive.valve_opening, "the mixing valve's motor opening it"}};
    for (const auto& [output_on, output] : shared) {
        if (output_on) {
            on.push_back(output);
        }
    }
    return on;
}

PlantDrive Plant::ReadDrive() const
{
    PlantDrive drive;
    for (const FittedBoard& board : boards) {
        for (const Wire& wire : board.outputs) {
            Drive(drive, wire, board.powered ? board.core->Registers[wire.reg] : 0);
        }
    }
    return drive;
}

void Plant::CountCompressor(int unit, bool running)
{
    UnitWatch& watch = watches[unit];
    if (running == watch.running) {
        return;
    }
    UnitCounts& counted = counts.units[unit];
    const double period = elapsed_seconds - watch.since;
    if (running) {
        if (counted.starts > 0) {  // a stop time runs from a stop: the first start ends none
            counted.stop_times.Add(period);
            rests.push_back({unit, elapsed_seconds, period});
        }
        ++counted.starts;
    } else {
        counted.run_times.Add(period);
    }
    watch = {running, elapsed_seconds};
}

// A charge runs while a unit heats the tank through its coil; when a defrost takes the unit's
// diverting valve to heating, the charge goes on if the valve comes back to the tank within a
// short while of the defrost.
void Plant::CountCharge(const PlantDrive& drive)
{
    bool heating_tank = false;
    for (int unit = 0; unit < layout.units; ++unit) {
        const UnitDrive& driven = drive.units[unit];
        if (driven.reversed) {
            last_defrost = elapsed_seconds;
        }
        const bool heats = (driven.running && !driven.reversed) || driven.heater > 0.0;
        heating_tank = heating_tank || (heats && driven.pump && (driven.to_tank || layout.fixed_temperature));
    }
    counts.hot_water_charges += heating_tank && !charging;
    charging = heating_tank || (charging && elapsed_seconds - last_defrost <= DEFROST_GRACE);
}

void Plant::Count(const PlantDrive& drive, double seconds)
{
    for (int unit = 0; unit < layout.units; ++unit) {
        CountCompressor(unit, drive.units[unit].running);
    }
    CountCharge(drive);
    CountClosings();
    double heaters = 0.0;
    double to_floor = 0.0;
    bool compressor_without_flow = false;
    for (int unit = 0; unit < layout.units; ++unit) {
        const UnitDrive& driven = drive.units[unit];
        counts.heater_without_flow += driven.heater > 0.0 && !driven.pump ? seconds : 0.0;
        compressor_without_flow = compressor_without_flow || (driven.running && !driven.pump);
        heaters += driven.heater;
        to_floor += driven.pump && !driven.to_tank ? driven.heater : 0.0;
    }
    counts.compressor_without_flow += compressor_without_flow ? seconds : 0.0;
    counts.flow_heaters += heaters * seconds / plant::HOUR;
    // A fixed-temperature plant's units heat the accumulator, and the mixing valve gives the floor
    // what it draws from it.
    const bool at_full =
        !layout.fixed_temperature && layout.flow_heaters_rated > 0.0 && to_floor >= layout.flow_heaters_rated;
    counts.flow_heaters_at_full += at_full ? seconds : 0.0;
    const auto hour = static_cast<size_t>((elapsed_seconds - seconds) / plant::HOUR);
    if (counts.room_by_hour.size() <= hour) {
        counts.room_by_hour.resize(hour + 1);
        counts.tank_by_hour.resize(hour + 1);
    }
    counts.room_by_hour[hour].Add(system.Room());
    counts.tank_by_hour[hour].Add(system.TankSensor());
    counts.valve_opening += drive.valve_opening ? seconds : 0.0;
    counts.valve_closing += drive.valve_closing ? seconds : 0.0;
    counts.valve_widest = std::max(counts.valve_widest, system.Valve());
    for (int unit = 0; unit < layout.units; ++unit) {
        counts.hottest_unit_water = std::max(counts.hottest_unit_water, system.Unit(unit).condenser);
    }
    counts.hottest_tank_water = std::max(counts.hottest_tank_water, system.TankTop());
}

// Each relay that switches heat: when it closed, and each closing that ended.
void Plant::CountClosings()
{
    std::array<bool, RELAY_COUNT> closed{};
    std::array<bool, RELAY_COUNT> unpowered{};
    for (const FittedBoard& board : boards) {
        for (const Wire& wire : board.outputs) {
            if (const std::optional<Relay> relay = RelayOf(wire)) {
                closed[static_cast<int>(*relay)] = board.powered && board.core->Registers[wire.reg] != 0;
                unpowered[static_cast<int>(*relay)] = !board.powered;
            }
        }
    }
    for (int relay = 0; relay < RELAY_COUNT; ++relay) {
        std::optional<double>& since = closed_since[relay];
        if (closed[relay] && !since) {
            since = elapsed_seconds;
        } else if (!closed[relay] && since) {
            // A closing that its board's loss of power ended is none the controller made.
            if (!unpowered[relay]) {
                closings.push_back({static_cast<Relay>(relay), elapsed_seconds, elapsed_seconds - *since});
            }
            since.reset();
        }
    }
}

void Plant::WatchOutputs(double second)
{
    bool opening = false;
    bool closing = false;
    for (FittedBoard& board : boards) {
        for (size_t o = 0; o < board.outputs.size(); ++o) {
            const Wire& wire = board.outputs[o];
            OutputState& seen = board.passes_saw[o];
            const bool on = board.powered && board.core->Registers[wire.reg] != 0;
            opening = opening || (wire.role == Role::ValveOpen && on);
            closing = closing || (wire.role == Role::ValveClose && on);
            if (wire.role == Role::HeaterPower || on == seen.on) {
                continue;
            }
            if (second - seen.since < SHORTEST_SWITCHING && on == seen.before && board.powered) {
                pulses.push_back({wire.name, second, second - seen.since});
            }
            seen = {on, seen.on, second};
        }
    }
    counts.valve_both_ways += opening && closing;
}

PlantCounts Plant::Counts() const
{
    PlantCounts taken = counts;
    for (int unit = 0; unit < layout.units; ++unit) {
        const UnitWatch& watch = watches[unit];
        UnitCounts& counted = taken.units[unit];
        if (counted.starts > 0) {
            counted.going = OpenPeriod{watch.running, elapsed_seconds - watch.since};
        }
    }
    taken.energy = system.Energy();
    return taken;
}

double Plant::Temperature(const Wire& wire) const
{
    const UnitTemperatures& unit = system.Unit(wire.unit);
    switch (wire.role) {
    case Role::Flow: return system.Flow();
    case Role::Outdoor: return held_outdoor.value_or(system.Outdoor());
    case Role::Tank: return system.TankSensor();
    case Role::Room: return system.Room();
    case Role::HotGas: return unit.hot_gas;
    case Role::CondenserOut: return unit.condenser;
    case Role::CondenserIn: return unit.inlet;
    case Role::CollectorIn: return layout.air_water ? unit.condenser : unit.brine_in;
    case Role::CollectorOut: return unit.coil ? unit.coil->Temperature() : unit.brine_out;
    default: return 0.0;
    }
}

// Each sensor follows its temperature `seconds` on; a held slider stays where it was put.
void Plant::ShowInputs(double seconds)
{
    const double follow = 1.0 - std::exp(-seconds / plant::SENSOR_TIME);
    for (FittedBoard& board : boards) {
        for (size_t input = 0; input < board.inputs.size(); ++input) {
            const Wire& wire = board.inputs[input];
            double& reading = board.readings[input];
            reading += follow * (Temperature(wire) - reading);
            board.core->TrackBarChange(wire.reg, Tenths(reading));
        }
        if (board.room_unit != nullptr) {
            board.room_unit->Ai1Change(Tenths(system.Room()));
        }
    }
    const std::optional<HeldSlider> held = HeldNow();
    if (held && held->board < boards.size()) {
        boards[held->board].core->TrackBarChange(held->input, held->tenths);
    }
    for (const auto& [slider, tenths] : held_sliders) {
        boards.at(slider.first).core->TrackBarChange(slider.second, tenths);
    }
}
