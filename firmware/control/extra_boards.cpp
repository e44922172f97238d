// The controller's side of the extra I/O boards: circuit selection, edits sent to the boards,
// their reports filed per circuit, and their alarms.
#include "control/extra_boards.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <span>

#include "core/alert/alert.h"
#include "core/common.h"
#include "core/communication/boardtables.h"
#include "core/communication/can.h"
#include "core/communication/canid.h"
#include "core/communication/communication.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "core/timer.h"

// Seven IDs that differ by a digit: nodes 1..7, or circuits E12..E18.
#define MV_NODES(prefix, suffix)                                                                               \
    ID_##prefix##1##suffix, ID_##prefix##2##suffix, ID_##prefix##3##suffix, ID_##prefix##4##suffix,            \
        ID_##prefix##5##suffix, ID_##prefix##6##suffix, ID_##prefix##7##suffix
#define MV_CIRCUITS(prefix, suffix)                                                                            \
    ID_##prefix##2##suffix, ID_##prefix##3##suffix, ID_##prefix##4##suffix, ID_##prefix##5##suffix,            \
        ID_##prefix##6##suffix, ID_##prefix##7##suffix, ID_##prefix##8##suffix

const MV_GroupVariableTable MV_GroupVariables = {
    .mode = {MV_NODES(MIXING_VALVE_MODE_, )},
    .pump = {ID_MIXING_VALVE_PUMP_G71, ID_MIXING_VALVE_E11_G41, ID_MIXING_VALVE_E12_G41, ID_MIXING_VALVE_PUMP_G41_3,
        ID_MIXING_VALVE_PUMP_G41_4, ID_MIXING_VALVE_PUMP_G41_5, ID_MIXING_VALVE_PUMP_G41_6,
        ID_MIXING_VALVE_PUMP_G41_7},
    .humidity = {MV_CIRCUITS(MV_E1, _COOLING_10V_RELATIVE_HUMIDITY)},
    .t5_voltage = {MV_CIRCUITS(MV_E1, _T5_10V)},
    .external_input = {ID_MIXING_VALVE_EXT_INPUT_PRI_COOLING, MV_NODES(MIXING_VALVE_EXT_INPUT_, ),
        ID_MIXING_VALVE_EXT_INPUT_SEC_COOLING},
    .valve_open = {MV_NODES(MIXING_VALVE_VALVEOPEN_, )},
    .heating_season = {MV_CIRCUITS(HEATING_SEASON_E1, _ACTIVE)},
    .valve_close = {MV_NODES(MIXING_VALVE_VALVECLOSE_, )},
    .pid_actual = {ID_MV_PID_ACTUAL_PRI_COOLING, MV_NODES(MV_PID_ACTUAL_, ), ID_MV_PID_ACTUAL_SEC_COOLING},
    .pid_setpoint = {ID_MV_PID_SETPOINT_PRI_COOLING, MV_NODES(MV_PID_SETPOINT_, ), ID_MV_PID_SETPOINT_SEC_COOLING},
    .flow_temperature = {ID_SENSORS_E11_T31_DISPLAY_TEMP, MV_CIRCUITS(SENSORS_E1, _T1_DISPLAY_TEMP),
        ID_SENSORS_E12_T31_DISPLAY_TEMP},
    .t1_setpoint = {ID_MV_T1_SETPOINT_PRI_COOLING, MV_NODES(MV_T1_SETPOINT_, ), ID_MV_T1_SETPOINT_SEC_COOLING},
    .t5_actual = {ID_MV_T5_ACTUAL_PRI_COOLING, MV_NODES(MV_T5_ACTUAL_, ), ID_MV_T5_ACTUAL_SEC_COOLING},
    .t5_setpoint = {ID_MV_T5_SETPOINT_PRI_COOLING, MV_NODES(MV_T5_SETPOINT_, ), ID_MV_T5_SETPOINT_SEC_COOLING},
    .neutral_zone_open = {MV_NODES(MIXING_VALVE_NZ_OPEN_, )},
    .neutral_zone_close = {MV_NODES(MIXING_VALVE_NZ_CLOSE_, )},
    .season_start_delay = {MV_CIRCUITS(E1, _HEATING_SEASON_START_DELAY_TIMER)},
    .season_stop_delay = {MV_CIRCUITS(E1, _HEATING_SEASON_STOP_DELAY_TIMER)},
    .version = {ID_IOB2741_MAIN_COOLING_VERSION, MV_NODES(IOB2741_, _EXTERN_HEAT_VERSION),
        ID_IOB2741_SUB_COOLING_VERSION},
    .cooling_delay = {ID_MV_TIMER_HEATING_COOLING_DELAY_PRI_COOLING, ID_MV_TIMER_HEATING_COOLING_DELAY_1,
        ID_MV_TIMER_HEATING_COOLING_DELAY_2, ID_MV_TIMER_HEATING_COOLING_DELAY_3,
        ID_MV_TIMER_HEATING_COOLING_DELAY_SEC_COOLING},
    .dew_point = {ID_MV_COOLING_DEWPOINT_SENSOR_PRI_COOLING, MV_NODES(MV_COOLING_DEWPOINT_SENSOR_, ),
        ID_MV_COOLING_DEWPOINT_SENSOR_SEC_COOLING},
    .attenuated_room_temperature = {ID_SENSORS_PRI_COOLING_T5_ATTENUATED_TEMP,
        MV_CIRCUITS(SENSORS_E1, _T5_ATTENUATED_TEMP), ID_SENSORS_SEC_COOLING_T5_ATTENUATED_TEMP},
    .attenuation = {ID_SENSORS_PRI_COOLING_T5_ATTENUATED, MV_CIRCUITS(SENSORS_E1, _T5_ATTENUATED),
        ID_SENSORS_SEC_COOLING_T5_ATTENUATED},
};

#undef MV_NODES
#undef MV_CIRCUITS

// An alert named after its text, TXT_ALERT_<name>.
#define MV_ALERT(name) ALERT_Catalogued(aID_##name, TXT_ALERT_##name)
#define MV_HUMIDITY(name, timer)                                                                               \
    {ALERT_Catalogued(aID_HUMIDITY_##name##_ALARM, TXT_ALERT_HUMIDITY_##name),                                 \
        ALERT_Catalogued(aID_HUMIDITY_##name##_WARNING, TXT_ALERT_HUMIDITY_##name),                            \
        TIMER_CONDENSATIONGUARD_ALARM_DELAY_EXT_##timer}

const MV_GroupAlarmEntry MV_GroupAlarm[MV_GROUP_COUNT] = {
    MV_HUMIDITY(PRIMARY_COOLING, PRIM),
    MV_HUMIDITY(E12, 1),
    MV_HUMIDITY(E13, 2),
    MV_HUMIDITY(E14, 3),
    MV_HUMIDITY(E15, 4),
    MV_HUMIDITY(E16, 5),
    MV_HUMIDITY(E17, 6),
    MV_HUMIDITY(E18, 7),
    MV_HUMIDITY(SECONDARY_COOLING, SEC),
};

#undef MV_HUMIDITY

const MV_AlertEntry MV_FloorLimiterAlerts[MV_EXTRA_CIRCUIT_COUNT] = {
    MV_ALERT(FLOOR_LIMITER_E12),
    MV_ALERT(FLOOR_LIMITER_E13),
    MV_ALERT(FLOOR_LIMITER_E14),
    MV_ALERT(FLOOR_LIMITER_E15),
    MV_ALERT(FLOOR_LIMITER_E16),
    MV_ALERT(FLOOR_LIMITER_E17),
    MV_ALERT(FLOOR_LIMITER_E18),
};

const MV_AlertEntry MV_AntiFreezeAlerts[MV_EXTRA_CIRCUIT_COUNT] = {
    MV_ALERT(ANTI_FREEZE_CIRCUIT_2),
    MV_ALERT(ANTI_FREEZE_CIRCUIT_3),
    MV_ALERT(ANTI_FREEZE_CIRCUIT_4),
    MV_ALERT(ANTI_FREEZE_CIRCUIT_5),
    MV_ALERT(ANTI_FREEZE_CIRCUIT_6),
    MV_ALERT(ANTI_FREEZE_CIRCUIT_7),
    MV_ALERT(ANTI_FREEZE_CIRCUIT_8),
};

const MV_AlertEntry MV_BoardErrorAlerts[MV_GROUP_COUNT] = {
    MV_ALERT(ERROR_ZD2_PRIMARY_COOLING),
    MV_ALERT(ERROR_ZD1_CIRCUIT_2),
    MV_ALERT(ERROR_ZD2_CIRCUIT_3),
    MV_ALERT(ERROR_ZD2_CIRCUIT_4),
    MV_ALERT(ERROR_ZD2_CIRCUIT_5),
    MV_ALERT(ERROR_ZD2_CIRCUIT_6),
    MV_ALERT(ERROR_ZD2_CIRCUIT_7),
    MV_ALERT(ERROR_ZD2_CIRCUIT_8),
    MV_ALERT(ERROR_ZD2_SECONDARY_COOLING),
};

const MV_AlertEntry MV_FloorLimiterInputAlerts[2] = {
    MV_ALERT(FLOOR_LIMITER_INPUT_1),
    MV_ALERT(FLOOR_LIMITER_INPUT_2),
};

const MV_AlertEntry MV_CoolingAntiFreezeAlerts[2] = {
    MV_ALERT(ANTI_FREEZE_PRIMARY_COOLING),
    MV_ALERT(ANTI_FREEZE_SECONDARY_COOLING),
};

#undef MV_ALERT

const TaskDescriptor MV_task{MV_Init, MV_Run, MV_Exit};

namespace {

constexpr uint8_t REQUEST_LENGTH = 2;
constexpr uint8_t RESET_BOARD = 1;

// ---- Circuits and their boards.

// A cooling circuit's board, by node: its circuit and group, its presence counter and where its
// own reports go.
struct CoolingBoard {
    uint8_t circuit;
    uint8_t group;
    uint8_t* presence;
    uint16_t humidity;
    uint16_t t5_voltage;
    uint16_t valve_q2;
};

const CoolingBoard COOLING_BOARDS[2] = {
    {MV_PRIMARY_COOLING_CIRCUIT, MV_PRIMARY_COOLING_GROUP, &variable.IOB2741_MAIN_COOLING_CONNECTED,
        ID_MV_COOLING_10V_RELATIVE_HUMIDITY_PRI_COOLING, ID_MV_COOLING_T5_10V_PRI_COOLING, ID_MV_E31_Q2_PRI_COOLING},
    {MV_SECONDARY_COOLING_CIRCUIT, MV_SECONDARY_COOLING_GROUP, &variable.IOB2741_SUB_COOLING_CONNECTED,
        ID_MV_COOLING_10V_RELATIVE_HUMIDITY_SEC_COOLING, ID_MV_COOLING_T5_10V_SEC_COOLING, ID_MV_E31_Q2_SEC_COOLING},
};

bool IsCircuit(int circuit) { return circuit >= 0 && circuit < MV_CIRCUIT_COUNT; }
bool IsExtraCircuit(int circuit) { return circuit >= 1 && circuit <= MV_EXTRA_CIRCUIT_COUNT; }

// The group whose values a circuit shows; the own circuit shows the primary cooling group's.
int GroupOf(int circuit)
{
    for (const CoolingBoard& board : COOLING_BOARDS) {
        if (board.circuit == circuit) {
            return board.group;
        }
    }
    return circuit;
}

// Where a circuit's frames go: a cooling circuit's own board while it is present, otherwise
// the extra heating circuit board with the circuit as node.
struct Destination {
    uint16_t type;
    unsigned node;
    const BoardMessage* table;
};

Destination DestinationOf(int circuit)
{
    for (unsigned node = 0; node < std::size(COOLING_BOARDS); ++node) {
        const CoolingBoard& board = COOLING_BOARDS[node];
        if (board.circuit == circuit && *board.presence != 0) {
            return {BOARD_IOB2741_COOLING, node, MV_messages_cooling};
        }
    }
    return {BOARD_IOB2741_EXTERN_HEAT, static_cast<unsigned>(circuit), MV_messages_extern_heat};
}

// The first row of a table that carries the variable; null when none does.
const BoardMessage* FindRow(const BoardMessage* table, int variable_id)
{
    const BoardMessage* end = table + MV_MESSAGE_COUNT;
    const BoardMessage* row = std::find_if(
        table, end, [variable_id](const BoardMessage& message) { return message.variable == variable_id; });
    return row == end ? nullptr : row;
}

// ---- Variables.

void Copy(uint16_t to, uint16_t from) { VARIABLE_Set(to, VARIABLE_Get(from)); }

bool Bit(uint32_t mask, int bit) { return ((mask >> bit) & 1u) != 0; }

void SetBit(uint16_t mask_id, int bit, bool on)
{
    const uint32_t mask = static_cast<uint32_t>(VARIABLE_Get(mask_id));
    const uint32_t flag = 1u << bit;
    VARIABLE_Set(mask_id, static_cast<int32_t>(on ? mask | flag : mask & ~flag));
}

void SetAlert(AlertID alert, bool on)
{
    if (on) {
        ALERT_Set(alert);
    } else {
        ALERT_Clear(alert);
    }
}

// ---- Alerts.

const std::span<const MV_AlertEntry> STATE_ALERTS[] = {
    MV_FloorLimiterAlerts, MV_AntiFreezeAlerts, MV_BoardErrorAlerts, MV_FloorLimiterInputAlerts,
    MV_CoolingAntiFreezeAlerts};

template <typename Action>
void ForEachAlert(Action action)
{
    for (const MV_GroupAlarmEntry& group : MV_GroupAlarm) {
        action(group.alarm);
        action(group.warning);
    }
    for (std::span<const MV_AlertEntry> alerts : STATE_ALERTS) {
        std::for_each(alerts.begin(), alerts.end(), action);
    }
}

// An active humidity input warns at once and alarms when it has lasted the timer's interval.
void WatchHumidity(int group)
{
    const MV_GroupAlarmEntry& entry = MV_GroupAlarm[group];
    if (!Bit(variable.MV_CONDENSATIONGUARD_ACTIVE_BITMASK, group)) {
        TIMER_Stop(entry.timer);
        ALERT_Clear(entry.warning.alert);
        ALERT_Clear(entry.alarm.alert);
        return;
    }
    if (TIMER_IsDone(entry.timer)) {
        ALERT_Clear(entry.warning.alert);
        ALERT_Set(entry.alarm.alert);
        return;
    }
    ALERT_Set(entry.warning.alert);
    if (!TIMER_IsRunning(entry.timer)) {
        TIMER_Start(entry.timer);
    }
}

// A floor limiter on one of the controller's external inputs trips when the input opens.
struct FloorLimiterInput {
    AlertID alert;
    uint16_t enabled;
    uint16_t input;
};

const FloorLimiterInput FLOOR_LIMITER_INPUTS[] = {
    {aID_FLOOR_LIMITER_INPUT_1, ID_ENABLE_HIGH_PROTECTION_HS_BY_EXT_1, ID_EXTERNAL_INPUT_B11},
    {aID_FLOOR_LIMITER_INPUT_2, ID_ENABLE_HIGH_PROTECTION_HS_BY_EXT_2, ID_EXTERNAL_INPUT_B12},
};

void RaiseByBits(uint32_t mask, std::span<const MV_AlertEntry> alerts)
{
    for (size_t bit = 0; bit < alerts.size(); ++bit) {
        SetAlert(alerts[bit].alert, Bit(mask, static_cast<int>(bit)));
    }
}

// ---- Edits sent to a board.

// The payload of an edited variable: both holiday dates at once for either year, otherwise the
// value as two bytes, high byte first. Returns the length.
uint8_t Payload(uint16_t variable_id, uint8_t* data)
{
    if (variable_id == ID_HOLIDAY_START_YEAR_GLOBAL || variable_id == ID_HOLIDAY_STOP_YEAR_GLOBAL) {
        const uint8_t dates[] = {variable.HOLIDAY_START_YEAR_GLOBAL, variable.HOLIDAY_START_MONTH_GLOBAL,
            variable.HOLIDAY_START_DAY_GLOBAL, variable.HOLIDAY_STOP_YEAR_GLOBAL, variable.HOLIDAY_STOP_MONTH_GLOBAL,
            variable.HOLIDAY_STOP_DAY_GLOBAL};
        std::copy(std::begin(dates), std::end(dates), data);
        return sizeof dates;
    }
    CANID_WriteBigEndian(static_cast<uint32_t>(VARIABLE_Get(variable_id)), 2, data);
    return 2;
}

// Sends the variable to the circuit's board at the register of the first row that carries it;
// false when no row does. Boards take each frame as it comes on the simulated bus, so no pause
// follows it.
bool SendToBoard(int circuit, uint16_t variable_id)
{
    const Destination destination = DestinationOf(circuit);
    const BoardMessage* row = FindRow(destination.table, variable_id);
    if (row == nullptr) {
        return false;
    }
    uint8_t data[8];
    const uint8_t length = Payload(variable_id, data);
    COMMUNICATION_Send(CANID_WithNode(row->identifier, destination.node), length, data);
    return true;
}

// Whether the circuit's board keeps the variable as a setting of its own, which it reports back;
// what it only receives (the controller's own settings, such as those it broadcasts) is the
// controller's to store, whatever circuit the menus show.
bool KeptByBoard(int circuit, uint16_t variable_id)
{
    const BoardMessage* table = DestinationOf(circuit).table;
    return std::any_of(table, table + MV_MESSAGE_COUNT, [variable_id](const BoardMessage& message) {
        return message.variable == variable_id && BoardMessage_IsInput(message);
    });
}

void SendCommand(uint16_t board_type, unsigned node, uint8_t command)
{
    COMMUNICATION_Send(CANID_Make(board_type, node, CAN_REGISTER_COMMAND), 1, &command);
}

// Every board present is told to reset its settings: the extra heating circuits' boards by
// command 1, the cooling boards by the access level the reset is made at.
void SendResetCommand()
{
    for (int index = 0; index < MV_EXTRA_CIRCUIT_COUNT; ++index) {
        if (Bit(variable.IOB2741_CONNECTED_BITMASK, index)) {
            SendCommand(BOARD_IOB2741_EXTERN_HEAT, index + 1, RESET_BOARD);
        }
    }
    for (unsigned node = 0; node < std::size(COOLING_BOARDS); ++node) {
        if (*COOLING_BOARDS[node].presence != 0) {
            SendCommand(BOARD_IOB2741_COOLING, node, static_cast<uint8_t>(variable.ACCESS_LEVEL));
        }
    }
}

void SendToCircuit(uint8_t circuit, uint16_t variable_id)
{
    const int group = GroupOf(circuit);
    if (variable_id == ID_ROOM_SETPOINT_BASE_TEMP_GLOBAL) {
        VARIABLE_Set(MV_GroupVariables.t5_setpoint[group], variable.ROOM_SETPOINT_BASE_TEMP_GLOBAL);
    }
    if (variable_id == ID_MIXING_VALVE_MODE_GLOBAL && IsExtraCircuit(variable.CURRENT_M_VALVE)) {
        VARIABLE_Set(MV_GroupVariables.mode[variable.CURRENT_M_VALVE - 1], variable.MIXING_VALVE_MODE_GLOBAL);
    }
    if (!SendToBoard(circuit, variable_id) || !KeptByBoard(circuit, variable_id)) {
        SYSVAR_Save(variable_id);
    }
    if (variable_id == ID_SENSORS_E1x_T5_ACKNOWLEDGED) {
        const uint16_t before = variable.MV_T5_ACKNOWLEDGED_BITMASK;
        SetBit(ID_MV_T5_ACKNOWLEDGED_BITMASK, group, variable.SENSORS_E1x_T5_ACKNOWLEDGED != 0);
        if (variable.MV_T5_ACKNOWLEDGED_BITMASK != before) {
            SYSVAR_Save(ID_MV_T5_ACKNOWLEDGED_BITMASK);
        }
    }
}

// ---- The own circuit's settings behind the display variables.

constexpr uint16_t ROOM_DAY_PROGRAMS[7][3] = {
    // shown, time program 1, time program 2
    {ID_ROOM_PROGRAM_MON_GLOBAL, ID_ROOM_PROGRAM_1_MON, ID_ROOM_PROGRAM_2_MON},
    {ID_ROOM_PROGRAM_TUE_GLOBAL, ID_ROOM_PROGRAM_1_TUE, ID_ROOM_PROGRAM_2_TUE},
    {ID_ROOM_PROGRAM_WED_GLOBAL, ID_ROOM_PROGRAM_1_WED, ID_ROOM_PROGRAM_2_WED},
    {ID_ROOM_PROGRAM_THU_GLOBAL, ID_ROOM_PROGRAM_1_THU, ID_ROOM_PROGRAM_2_THU},
    {ID_ROOM_PROGRAM_FRI_GLOBAL, ID_ROOM_PROGRAM_1_FRI, ID_ROOM_PROGRAM_2_FRI},
    {ID_ROOM_PROGRAM_SAT_GLOBAL, ID_ROOM_PROGRAM_1_SAT, ID_ROOM_PROGRAM_2_SAT},
    {ID_ROOM_PROGRAM_SUN_GLOBAL, ID_ROOM_PROGRAM_1_SUN, ID_ROOM_PROGRAM_2_SUN},
};

void KeepForOwnCircuit(uint16_t variable_id);

// The heating system type comes with the curve's maximum and right end, which the hook fitted
// to it.
void AfterHeatingSystemType()
{
    KeepForOwnCircuit(ID_HEATING_CURVE_MAX_GLOBAL);
    KeepForOwnCircuit(ID_HEATING_CURVE_RIGHT_Y_GLOBAL);
}

// A cooling board that regulates on the controller's room setpoint gets it as well.
void AfterRoomSetpoint()
{
    if (variable.IOB2741_MAIN_COOLING_CONNECTED != 0 && variable.MV_COOLING_ROOMSENSOR_TYPE_GLOBAL == 1) {
        SendToBoard(MV_PRIMARY_COOLING_CIRCUIT, ID_ROOM_SETPOINT_BASE_TEMP_GLOBAL);
    }
    if (variable.IOB2741_SUB_COOLING_CONNECTED != 0) {
        SendToBoard(MV_SECONDARY_COOLING_CIRCUIT, ID_ROOM_SETPOINT_BASE_TEMP_GLOBAL);
    }
}

// A weekly time program shows its day programs.
void AfterRoomTimeProgram()
{
    const uint8_t program = variable.ROOM_TIMEPROGRAM;
    if (program == 1 || program == 2) {
        for (const auto& day : ROOM_DAY_PROGRAMS) {
            Copy(day[0], day[program]);
        }
    }
}

// A display variable of the own circuit and the setting behind it.
struct Twin {
    uint16_t shown;
    uint16_t own;
    bool shown_on_selection;
    void (*after_edit)();
};

#define MV_CURVE(name) {ID_HEATING_CURVE_##name##_GLOBAL, ID_HEATING_CURVE_##name##_LOCAL, true, nullptr}
#define MV_GLOBAL(name) {ID_##name##_GLOBAL, ID_##name, true, nullptr}
#define MV_SEASON(name) {ID_HEATING_SEASON_E1x_##name, ID_HEATING_SEASON_##name, true, nullptr}

const Twin TWINS[] = {
    MV_CURVE(LEFT_Y),
    MV_CURVE(RIGHT_Y),
    MV_CURVE(MIN),
    MV_CURVE(MAX),
    MV_CURVE(Y1),
    MV_CURVE(Y2),
    MV_CURVE(Y3),
    MV_CURVE(Y4),
    MV_CURVE(Y5),
    MV_CURVE(Y6),
    MV_CURVE(Y7),
    MV_CURVE(Y8),
    MV_CURVE(Y9),
    MV_CURVE(Y10),
    MV_CURVE(Y11),
    MV_CURVE(Y12),
    MV_GLOBAL(HEATING_CURVE_PARALLEL_OFFSET),
    MV_SEASON(MODE),
    MV_SEASON(DELAYED_TEMP),
    MV_SEASON(START_DELAY_TIME),
    MV_SEASON(STOP_DELAY_TIME),
    MV_SEASON(IMMEDIATE_TEMP),
    {ID_HEATING_SYSTEM_TYPE_GLOBAL, ID_HEATING_SYSTEM_TYPE_LOCAL, true, AfterHeatingSystemType},
    MV_GLOBAL(HOLIDAY_ACTIVE),
    MV_GLOBAL(HOLIDAY_START_YEAR),
    MV_GLOBAL(HOLIDAY_START_MONTH),
    MV_GLOBAL(HOLIDAY_START_DAY),
    MV_GLOBAL(HOLIDAY_STOP_YEAR),
    MV_GLOBAL(HOLIDAY_STOP_MONTH),
    MV_GLOBAL(HOLIDAY_STOP_DAY),
    MV_GLOBAL(ROOM_HOLIDAY_SETPOINT_BASE_TEMP),
    {ID_ROOM_DIAL_RANGE_GLOBAL, ID_ROOM_DIAL_RANGE, false, nullptr},
    MV_GLOBAL(ROOM_INFLUENCE_CONST),
    MV_GLOBAL(ROOM_PROGRAM_MODE),
    {ID_ROOM_SETPOINT_BASE_TEMP_GLOBAL, ID_ROOM_SETPOINT_BASE_TEMP, true, AfterRoomSetpoint},
    MV_GLOBAL(ROOM_TIMEPROGRAMMED_SETPOINT_BASE_TEMP),
    {ID_ROOM_TIMEPROGRAM_GLOBAL, ID_ROOM_TIMEPROGRAM, true, AfterRoomTimeProgram},
    {ID_SENSORS_E1x_T5_ACKNOWLEDGED, ID_SENSORS_E11_T5_ACKNOWLEDGED, true, nullptr},
};

#undef MV_CURVE
#undef MV_GLOBAL
#undef MV_SEASON

// An edit for the own circuit: a display variable goes back into the setting behind it, which
// is saved; any other variable is saved as it is.
void KeepForOwnCircuit(uint16_t variable_id)
{
    const Twin* twin = std::find_if(
        std::begin(TWINS), std::end(TWINS), [variable_id](const Twin& t) { return t.shown == variable_id; });
    if (twin == std::end(TWINS)) {
        SYSVAR_Save(variable_id);
        return;
    }
    Copy(twin->own, twin->shown);
    SYSVAR_Save(twin->own);
    if (twin->after_edit != nullptr) {
        twin->after_edit();
    }
}

void ShowOwnCircuit()
{
    for (const Twin& twin : TWINS) {
        if (twin.shown_on_selection) {
            Copy(twin.shown, twin.own);
        }
    }
}

// ---- Edits that stand for another circuit or variable.

constexpr uint16_t MANUAL_VALVE_TESTS[] = {ID_MAN_OP_MIXING_VALVE_CLOSE_GLOBAL, ID_MAN_OP_MIXING_VALVE_D_VALVE_GLOBAL,
    ID_MAN_OP_MIXING_VALVE_G2_GLOBAL, ID_MAN_OP_MIXING_VALVE_G4_GLOBAL, ID_MAN_OP_MIXING_VALVE_OPEN_GLOBAL,
    ID_MAN_OP_MIXING_VALVE_SIGNAL_GLOBAL};
// Party mode by circuit 1..8: the controller's own circuit, then the extra circuits.
constexpr uint16_t PARTY_MODES[] = {ID_PARTY_MODE_CIRCUIT_1, ID_PARTY_MODE_CIRCUIT_2, ID_PARTY_MODE_CIRCUIT_3,
    ID_PARTY_MODE_CIRCUIT_4, ID_PARTY_MODE_CIRCUIT_5, ID_PARTY_MODE_CIRCUIT_6, ID_PARTY_MODE_CIRCUIT_7,
    ID_PARTY_MODE_CIRCUIT_8};

bool IsOneOf(uint16_t variable_id, std::span<const uint16_t> ids)
{
    return std::find(ids.begin(), ids.end(), variable_id) != ids.end();
}

// The manual valve tests of the own circuit drive the primary cooling board; a party mode is
// its circuit's, shown as PARTY_MODE_CIRCUIT_GLOBAL on an extra circuit's board.
void Redirect(uint8_t& circuit, uint16_t& variable_id)
{
    if (circuit == 0 && IsOneOf(variable_id, MANUAL_VALVE_TESTS)) {
        circuit = MV_PRIMARY_COOLING_CIRCUIT;
        return;
    }
    const uint16_t* party = std::find(std::begin(PARTY_MODES), std::end(PARTY_MODES), variable_id);
    if (party == std::end(PARTY_MODES)) {
        return;
    }
    circuit = static_cast<uint8_t>(party - std::begin(PARTY_MODES));
    if (circuit != 0) {
        Copy(ID_PARTY_MODE_CIRCUIT_GLOBAL, variable_id);
        variable_id = ID_PARTY_MODE_CIRCUIT_GLOBAL;
    }
}

// ---- Reports from the boards.

// The board a report came from.
struct Sender {
    unsigned type;
    unsigned node;
    int group;

    bool IsExtraCircuit() const { return type == BOARD_IOB2741_EXTERN_HEAT; }
    bool IsCooling() const { return type == BOARD_IOB2741_COOLING; }
    int CircuitIndex() const { return static_cast<int>(node) - 1; }
};

// The sender of a report; none for a node no extra board has.
std::optional<Sender> SenderOf(unsigned board_type, unsigned node)
{
    if (board_type == BOARD_IOB2741_EXTERN_HEAT && IsExtraCircuit(static_cast<int>(node))) {
        return Sender{board_type, node, static_cast<int>(node)};
    }
    if (board_type == BOARD_IOB2741_COOLING && node < std::size(COOLING_BOARDS)) {
        return Sender{board_type, node, COOLING_BOARDS[node].group};
    }
    return std::nullopt;
}

const MV_GroupVariableTable& COLUMNS = MV_GroupVariables;

// Files the report into the sender's group.
void IntoGroup(const MV_GroupColumn& column, const Sender& sender, uint16_t variable_id)
{
    Copy(column[sender.group], variable_id);
}

// Files the report of an extra heating circuit's board into its circuit; others have no entry.
void IntoCircuit(const MV_CircuitColumn& column, const Sender& sender, uint16_t variable_id)
{
    if (sender.IsExtraCircuit()) {
        Copy(column[sender.CircuitIndex()], variable_id);
    }
}

// Files a cooling board's report into its own variable.
void IntoCoolingBoard(uint16_t CoolingBoard::*target, const Sender& sender, uint16_t variable_id)
{
    if (sender.IsCooling()) {
        Copy(COOLING_BOARDS[sender.node].*target, variable_id);
    }
}

// The display variable shows the group of the circuit the menus show.
void ShowDisplayGroup(uint16_t variable_id, const MV_GroupColumn& column)
{
    if (IsCircuit(variable.CURRENT_M_VALVE)) {
        Copy(variable_id, column[GroupOf(variable.CURRENT_M_VALVE)]);
    }
}

// The display variable shows the extra heating circuit the menus show, if they show one.
void ShowSelectedCircuit(uint16_t variable_id, const MV_CircuitColumn& column)
{
    if (IsExtraCircuit(variable.CURRENT_M_VALVE)) {
        Copy(variable_id, column[variable.CURRENT_M_VALVE - 1]);
    }
}

// Files the report, and the display variable then shows what the menus show.
void IntoGroupShown(const MV_GroupColumn& column, const Sender& sender, uint16_t variable_id)
{
    IntoGroup(column, sender, variable_id);
    ShowDisplayGroup(variable_id, column);
}

void IntoCircuitShown(const MV_CircuitColumn& column, const Sender& sender, uint16_t variable_id)
{
    IntoCircuit(column, sender, variable_id);
    ShowSelectedCircuit(variable_id, column);
}

void SetBitOfExtraCircuit(uint16_t mask_id, const Sender& sender, int bit, bool on)
{
    if (sender.IsExtraCircuit()) {
        SetBit(mask_id, bit, on);
    }
}

bool Reported(uint16_t variable_id) { return VARIABLE_Get(variable_id) != 0; }

// The heating-to-cooling delay is kept for the primary cooling board, the first three extra
// heating circuits and the secondary cooling board; null for the others.
const uint16_t* CoolingDelayOf(int group)
{
    const std::span<const uint16_t> column = COLUMNS.cooling_delay;
    if (group == MV_SECONDARY_COOLING_GROUP) {
        return &column.back();
    }
    return group < static_cast<int>(column.size()) - 1 ? &column[group] : nullptr;
}

struct ReceiveRow {
    uint16_t variable_id;
    void (*file)(const Sender& sender, uint16_t variable_id);
};

const ReceiveRow RECEIVE_ROWS[] = {
    {ID_E1x_HEATING_SEASON_START_DELAY_TIMER_GLOBAL,
        [](const Sender& s, uint16_t id) { IntoCircuit(COLUMNS.season_start_delay, s, id); }},
    {ID_E1x_HEATING_SEASON_STOP_DELAY_TIMER_GLOBAL,
        [](const Sender& s, uint16_t id) { IntoCircuit(COLUMNS.season_stop_delay, s, id); }},
    {ID_EEPROM_STATUS_GLOBAL,
        [](const Sender& s, uint16_t id) { SetBit(ID_MV_EEPROM_STATUS_BITMASK, s.group, Reported(id)); }},
    {ID_HEATING_SEASON_GLOBAL, [](const Sender& s, uint16_t id) { IntoCircuit(COLUMNS.heating_season, s, id); }},
    {ID_IOB2741_EXTERN_HEAT_VERSION_GLOBAL, [](const Sender& s, uint16_t id) { IntoGroup(COLUMNS.version, s, id); }},
    {ID_MIXING_VALVE_EXT_INPUT_GLOBAL,
        [](const Sender& s, uint16_t id) { IntoGroup(COLUMNS.external_input, s, id); }},
    {ID_MIXING_VALVE_MODE_GLOBAL, [](const Sender& s, uint16_t id) { IntoCircuit(COLUMNS.mode, s, id); }},
    {ID_MIXING_VALVE_NEUTRALZONE_GLOBAL,
        [](const Sender& s, uint16_t) {
            if (s.IsExtraCircuit()) {
                const int32_t setpoint = VARIABLE_Get(COLUMNS.t1_setpoint[s.group]);
                const int32_t half_zone = variable.MIXING_VALVE_NEUTRALZONE_GLOBAL / 2;
                VARIABLE_Set(COLUMNS.neutral_zone_open[s.CircuitIndex()], setpoint - half_zone);
                VARIABLE_Set(COLUMNS.neutral_zone_close[s.CircuitIndex()], setpoint + half_zone);
            }
        }},
    {ID_MIXING_VALVE_PUMP_G41_GLOBAL,
        [](const Sender& s, uint16_t id) {
            if (s.group != MV_SECONDARY_COOLING_GROUP) {
                Copy(COLUMNS.pump[s.group], id);
                const uint8_t shown = variable.CURRENT_M_VALVE;
                Copy(id, COLUMNS.pump[IsExtraCircuit(shown) ? shown : MV_PRIMARY_COOLING_GROUP]);
            }
        }},
    {ID_MIXING_VALVE_VALVECLOSE_GLOBAL,
        [](const Sender& s, uint16_t id) { IntoCircuitShown(COLUMNS.valve_close, s, id); }},
    {ID_MIXING_VALVE_VALVEOPEN_GLOBAL,
        [](const Sender& s, uint16_t id) { IntoCircuitShown(COLUMNS.valve_open, s, id); }},
    {ID_MV_CONDENSATIONGUARD_ACTIVE_GLOBAL,
        [](const Sender& s, uint16_t id) { SetBit(ID_MV_CONDENSATIONGUARD_ACTIVE_BITMASK, s.group, Reported(id)); }},
    {ID_MV_COOLING_10V_RELATIVE_HUMIDITY_GLOBAL,
        [](const Sender& s, uint16_t id) {
            IntoCircuit(COLUMNS.humidity, s, id);
            IntoCoolingBoard(&CoolingBoard::humidity, s, id);
        }},
    {ID_MV_COOLING_DEWPOINT_SENSOR_GLOBAL, [](const Sender& s, uint16_t id) { IntoGroup(COLUMNS.dew_point, s, id); }},
    {ID_MV_COOLING_FREEZEGUARD_ACTIVE_GLOBAL,
        [](const Sender& s, uint16_t id) {
            if (s.IsCooling()) {
                SetAlert(MV_CoolingAntiFreezeAlerts[s.node].alert, Reported(id));
            }
        }},
    {ID_MV_COOLING_T5_10V_GLOBAL,
        [](const Sender& s, uint16_t id) {
            IntoCircuit(COLUMNS.t5_voltage, s, id);
            IntoCoolingBoard(&CoolingBoard::t5_voltage, s, id);
            ShowSelectedCircuit(id, COLUMNS.t5_voltage);
            for (const CoolingBoard& board : COOLING_BOARDS) {
                if (board.circuit == variable.CURRENT_M_VALVE) {
                    Copy(id, board.t5_voltage);
                }
            }
        }},
    {ID_MV_DEW_POINT_SENSOR_ALARM_GLOBAL,
        [](const Sender& s, uint16_t id) { SetBit(ID_MV_DEW_POINT_SENSOR_ALARM_BITMASK, s.group, Reported(id)); }},
    {ID_MV_E31_T2_SENSOR_ALARM_GLOBAL,
        [](const Sender& s, uint16_t id) {
            if (s.IsCooling() && s.group == MV_PRIMARY_COOLING_GROUP) {
                SetAlert(aID_COOLING_FAILURE_E31_T32, variable.IOB2741_MAIN_COOLING_CONNECTED != 0
                        && variable.SENSORS_E31_T32_ACKNOWLEDGED != 0 && Reported(id));
            }
        }},
    {ID_MV_EX1_Q2_GLOBAL, [](const Sender& s, uint16_t id) { IntoCoolingBoard(&CoolingBoard::valve_q2, s, id); }},
    {ID_MV_Ex_T1_ALARM_GLOBAL,
        [](const Sender& s, uint16_t id) {
            SetBitOfExtraCircuit(ID_MV_Ex_T1_ALARM_BITMASK, s, s.CircuitIndex(),
                Reported(id) && !TIMER_IsRunning(TIMER_DHW_TO_HEATING));
        }},
    {ID_MV_FREEZEGUARD_ACTIVE_GLOBAL,
        [](const Sender& s, uint16_t id) {
            SetBitOfExtraCircuit(ID_MV_FREEZEGUARD_ACTIVE_BITMASK, s, s.CircuitIndex(), Reported(id));
        }},
    {ID_MV_HIGHTEMP_HS_ACTIVE_GLOBAL,
        [](const Sender& s, uint16_t id) {
            SetBitOfExtraCircuit(ID_MV_HIGHTEMP_HS_ACTIVE_BITMASK, s, s.CircuitIndex(), Reported(id));
        }},
    {ID_MV_HOLIDAY_ACTIVE_GLOBAL,
        [](const Sender& s, uint16_t id) {
            SetBitOfExtraCircuit(ID_MV_HOLIDAY_ACTIVE_BITMASK, s, static_cast<int>(s.node), Reported(id));
        }},
    {ID_MV_PID_ACTUAL_GLOBAL,
        [](const Sender& s, uint16_t id) { IntoGroupShown(COLUMNS.pid_actual, s, id); }},
    {ID_MV_PID_SETPOINT_GLOBAL, [](const Sender& s, uint16_t id) { IntoGroup(COLUMNS.pid_setpoint, s, id); }},
    {ID_MV_ROOMSENSOR_KNOB_ALARM_GLOBAL,
        [](const Sender& s, uint16_t id) {
            SetBitOfExtraCircuit(ID_MV_ROOMSENSOR_KNOB_ALARM_BITMASK, s, static_cast<int>(s.node), Reported(id));
        }},
    {ID_MV_T1_SETPOINT_GLOBAL,
        [](const Sender& s, uint16_t id) { IntoGroupShown(COLUMNS.t1_setpoint, s, id); }},
    {ID_MV_T5_ACTUAL_GLOBAL, [](const Sender& s, uint16_t id) { IntoGroup(COLUMNS.t5_actual, s, id); }},
    {ID_MV_T5_SETPOINT_GLOBAL, [](const Sender& s, uint16_t id) { IntoGroup(COLUMNS.t5_setpoint, s, id); }},
    {ID_MV_TIMER_HEATING_COOLING_DELAY_GLOBAL,
        [](const Sender& s, uint16_t id) {
            if (const uint16_t* target = CoolingDelayOf(s.group)) {
                Copy(*target, id);
            }
        }},
    {ID_SENSORS_E1x_T31_TEMP, [](const Sender& s, uint16_t id) { IntoGroup(COLUMNS.flow_temperature, s, id); }},
    {ID_SENSORS_E1x_T5_ATTENUATED_TEMP,
        [](const Sender& s, uint16_t id) { IntoGroupShown(COLUMNS.attenuated_room_temperature, s, id); }},
    {ID_SENSORS_E1x_T5_ATTENUATION,
        [](const Sender& s, uint16_t id) { IntoGroupShown(COLUMNS.attenuation, s, id); }},
};

}  // namespace

void MV_Init()
{
    ForEachAlert([](const MV_AlertEntry& alert) { ALERT_RegisterCatalogued(alert, nullptr); });
    for (const MV_GroupAlarmEntry& group : MV_GroupAlarm) {
        TIMER_SetInterval(group.timer, C_hmsTos(0, 30, 0));
    }
}

void MV_Run()
{
    for (int group = 0; group < MV_GROUP_COUNT; ++group) {
        WatchHumidity(group);
    }
    for (const FloorLimiterInput& input : FLOOR_LIMITER_INPUTS) {
        SetAlert(input.alert, VARIABLE_Get(input.enabled) != 0 && VARIABLE_Get(input.input) == 0);
    }
    RaiseByBits(variable.MV_HIGHTEMP_HS_ACTIVE_BITMASK, MV_FloorLimiterAlerts);
    RaiseByBits(variable.MV_FREEZEGUARD_ACTIVE_BITMASK, MV_AntiFreezeAlerts);
    RaiseByBits(variable.MV_EEPROM_STATUS_BITMASK, MV_BoardErrorAlerts);
}

void MV_Exit()
{
    ForEachAlert([](const MV_AlertEntry& alert) { ALERT_Unregister(alert.alert); });
    for (const MV_GroupAlarmEntry& group : MV_GroupAlarm) {
        TIMER_Stop(group.timer);
    }
}

void MV_SelectCircuit(uint8_t circuit)
{
    if (circuit == 0) {
        ShowOwnCircuit();
        return;
    }
    if (!IsCircuit(circuit)) {
        return;
    }
    const Destination destination = DestinationOf(circuit);
    CAN_Send(CANID_Make(destination.type, destination.node, CAN_REGISTER_DUMP), true, REQUEST_LENGTH, nullptr);
    variable.MV_DOWNLOADING_VARIABLES = 1;
    const int group = GroupOf(circuit);
    variable.SENSORS_E1x_T5_ACKNOWLEDGED = Bit(variable.MV_T5_ACKNOWLEDGED_BITMASK, group);
    Copy(ID_SENSORS_E1x_T5_ATTENUATED_TEMP, MV_GroupVariables.attenuated_room_temperature[group]);
}

void MV_SendVariable(int circuit, int variable_id)
{
    if (!IsCircuit(circuit)) {
        return;
    }
    const Destination destination = DestinationOf(circuit);
    if (const BoardMessage* row = FindRow(destination.table, variable_id)) {
        CAN_Send(CANID_WithNode(row->identifier, destination.node), true, REQUEST_LENGTH, nullptr);
    }
}

void MV_VariableChanged(uint8_t circuit, uint16_t variable_id)
{
    if (!IsCircuit(circuit)) {
        return;
    }
    Redirect(circuit, variable_id);
    if (variable_id == ID_RESET_SYSVAR) {
        SendResetCommand();
    } else if (circuit == 0) {
        KeepForOwnCircuit(variable_id);
    } else {
        SendToCircuit(circuit, variable_id);
    }
}

void MV_ReceiveVariable(unsigned board_type, unsigned node, int variable_id)
{
    const std::optional<Sender> sender = SenderOf(board_type, node);
    if (!sender) {
        return;
    }
    for (const ReceiveRow& row : RECEIVE_ROWS) {
        if (row.variable_id == variable_id) {
            row.file(*sender, row.variable_id);
            return;
        }
    }
}

void MV_PrepareBroadcastVariable(int target, int variable_id)
{
    constexpr int PRIMARY_COOLING_TARGET = 7;
    if (target < 0 || target > PRIMARY_COOLING_TARGET) {
        return;
    }
    if (variable_id == ID_HW_ROOM_TEMP_GLOBAL) {
        variable.HW_ROOM_TEMP_GLOBAL = variable.SENSORS_E11_T5_ATTENUATED_TEMP;
    } else if (variable_id == ID_SLN317C_CONNECTED_GLOBAL) {
        const int bit = target == PRIMARY_COOLING_TARGET ? 0 : target + 1;
        variable.SLN317C_CONNECTED_GLOBAL = static_cast<uint8_t>(variable.SLN317C_CONNECTED_BITMASK & (1u << bit));
    }
}
