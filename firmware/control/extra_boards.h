// The controller's side of the extra I/O boards: up to seven extra heating circuits and the
// primary and secondary cooling circuits, each run by a board of its own. The menus show one
// circuit at a time through the _GLOBAL display variables; edits go to that circuit's board,
// the boards' reports are filed into per-circuit variables, and their alarms are raised here.
//
// Three numberings meet here:
//   circuit 0..9: 0 the controller's own circuit, 1..7 the extra heating circuits E12..E18
//                 (type-64 boards, node = circuit), 8 primary and 9 secondary cooling (type-67
//                 boards, nodes 0 and 1);
//   group 0..8:   0 primary cooling, 1..7 the extra heating circuits, 8 secondary cooling;
//   circuit index 0..6: the extra heating circuits alone, node - 1.
#pragma once

#include <cstdint>

#include "core/task.h"
#include "gen/alert_catalogue.h"

extern const TaskDescriptor MV_task;

constexpr int MV_CIRCUIT_COUNT = 10;
constexpr int MV_GROUP_COUNT = 9;
constexpr int MV_EXTRA_CIRCUIT_COUNT = 7;
constexpr uint8_t MV_PRIMARY_COOLING_CIRCUIT = 8;
constexpr uint8_t MV_SECONDARY_COOLING_CIRCUIT = 9;
constexpr uint8_t MV_PRIMARY_COOLING_GROUP = 0;
constexpr uint8_t MV_SECONDARY_COOLING_GROUP = 8;

// Variable IDs per group, and per extra heating circuit by circuit index.
using MV_GroupColumn = uint16_t[MV_GROUP_COUNT];
using MV_CircuitColumn = uint16_t[MV_EXTRA_CIRCUIT_COUNT];

// Where each circuit's copy of a board value or setting lives.
struct MV_GroupVariableTable {
    MV_CircuitColumn mode;
    uint16_t pump[8];  // groups 0..7
    MV_CircuitColumn humidity;
    MV_CircuitColumn t5_voltage;
    MV_GroupColumn external_input;
    MV_CircuitColumn valve_open;
    MV_CircuitColumn heating_season;
    MV_CircuitColumn valve_close;
    MV_GroupColumn pid_actual;
    MV_GroupColumn pid_setpoint;
    MV_GroupColumn flow_temperature;
    MV_GroupColumn t1_setpoint;
    MV_GroupColumn t5_actual;
    MV_GroupColumn t5_setpoint;
    MV_CircuitColumn neutral_zone_open;
    MV_CircuitColumn neutral_zone_close;
    MV_CircuitColumn season_start_delay;
    MV_CircuitColumn season_stop_delay;
    MV_GroupColumn version;
    uint16_t cooling_delay[5];  // primary cooling, groups 1..3, secondary cooling
    MV_GroupColumn dew_point;
    MV_GroupColumn attenuated_room_temperature;
    MV_GroupColumn attenuation;
};
extern const MV_GroupVariableTable MV_GroupVariables;

// An alert with the text and category it is registered with.
using MV_AlertEntry = AlertCatalogueRow;

// Per group the humidity input's alarm (after the timer's 30 minutes) and its warning (at once).
struct MV_GroupAlarmEntry {
    MV_AlertEntry alarm;
    MV_AlertEntry warning;
    uint8_t timer;
};
extern const MV_GroupAlarmEntry MV_GroupAlarm[MV_GROUP_COUNT];

// Raised by the boards' state bits: floor limiter and anti-freeze by circuit index, the board's
// EEPROM error by group; the floor limiters on the controller's external inputs 1 and 2; the
// cooling boards' anti-freeze by node.
extern const MV_AlertEntry MV_FloorLimiterAlerts[MV_EXTRA_CIRCUIT_COUNT];
extern const MV_AlertEntry MV_AntiFreezeAlerts[MV_EXTRA_CIRCUIT_COUNT];
extern const MV_AlertEntry MV_BoardErrorAlerts[MV_GROUP_COUNT];
extern const MV_AlertEntry MV_FloorLimiterInputAlerts[2];
extern const MV_AlertEntry MV_CoolingAntiFreezeAlerts[2];

// The boards' state as bit masks in system variables: MV_CONDENSATIONGUARD_ACTIVE_BITMASK,
// MV_EEPROM_STATUS_BITMASK, MV_T5_ACKNOWLEDGED_BITMASK and MV_DEW_POINT_SENSOR_ALARM_BITMASK by
// group; MV_HIGHTEMP_HS_ACTIVE_BITMASK, MV_FREEZEGUARD_ACTIVE_BITMASK and MV_Ex_T1_ALARM_BITMASK
// by circuit index; MV_HOLIDAY_ACTIVE_BITMASK and MV_ROOMSENSOR_KNOB_ALARM_BITMASK by node.
// MV_DOWNLOADING_VARIABLES is set while a selected circuit's board sends its parameters.

void MV_Init();
void MV_Run();
void MV_Exit();

// The menus show `circuit`: the own circuit's settings into the display variables, or a
// parameter dump asked of the circuit's board.
void MV_SelectCircuit(uint8_t circuit);
// Asks the circuit's board for one variable.
void MV_SendVariable(int circuit, int variable_id);
// A display variable or setting edited for `circuit`: sent to its board, or kept and saved for
// the own circuit (circuit 0), where every change nothing else handles is saved. Circuits above
// 9 have no board and are ignored.
void MV_VariableChanged(uint8_t circuit, uint16_t variable_id);
// A value a type-64 or type-67 board reported, already stored into its _GLOBAL variable.
void MV_ReceiveVariable(unsigned board_type, unsigned node, int variable_id);
// Sets a broadcast variable as board target 0..7 of the broadcasts is to receive it.
void MV_PrepareBroadcastVariable(int target, int variable_id);
