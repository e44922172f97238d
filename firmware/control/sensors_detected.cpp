// The optional sensors of the sensor task, detected when fitted and acknowledged once (hot-water,
// room, buffer-tank, pool, flow and cooling sensors), and the alarms of the sensors the extra
// boards measure in their circuits.
#include "control/sensors.h"

#include <array>
#include <cstddef>
#include <span>

#include "control/sensors_breaks.h"
#include "control/sensors_reading.h"
#include "core/sysvar/variable.h"

using namespace sensors;

uint8_t SENSORS_E81_T81_LastPlausible = 0;
uint8_t SENSORS_E41_T1_LastPlausible = 0;
uint8_t SENSORS_E31_T32_PreviousAcknowledged = 0;
uint8_t SENSORS_E41_T1_PreviousAcknowledged = 0;
SENSORS_BoardReading SENSORS_BufferTankReadings[4]{SENSORS_BOARD_READING_START, SENSORS_BOARD_READING_START,
                                                   SENSORS_BOARD_READING_START, SENSORS_BOARD_READING_START};

namespace {

// An optional sensor's flags: plausible now, and detected once (persistent).
struct Detection {
    uint16_t connected, acknowledged;
};
#define DETECTION(NAME) Detection{ID_SENSORS_##NAME##_CONNECTED, ID_SENSORS_##NAME##_ACKNOWLEDGED}

constexpr Limits kRoomLimits{-9, 699};
constexpr Limits kBufferTankLimits{1, 1499};
constexpr Limits kWaterLimits{1, 999};
constexpr Limits kCircuitFlowLimits{1, 1099};
constexpr Limits kCoolingAntiFreezeLimits{-100, 1500};

// ---- Hot-water sensors: detected when their first plausible value comes.

// The connection rule of a detected sensor after its range handling: a first plausible value
// connects and acknowledges it at once (and the acknowledgement is saved); otherwise it is
// connected while plausible. The status follows; a change of connection is reported.
void Detect(const Detection& flags, bool plausible, bool was_connected, uint16_t status)
{
    if (!IsSet(flags.connected) && !IsSet(flags.acknowledged) && plausible) {
        Set(flags.connected, 1);
        Set(flags.acknowledged, 1);
        VARIABLE_HandleChange(flags.acknowledged);
    } else {
        Set(flags.connected, plausible);
    }
    Set(status, IsSet(flags.acknowledged) && plausible);
    if (IsSet(flags.connected) != was_connected) {
        VARIABLE_HandleChange(flags.connected);
    }
}

struct HotWaterSensor {
    Sensor sensor;
    Detection flags;
    AlertPair alerts;
    int16_t limit;          // the short circuit begins here
    bool reports_not_read;  // a count of 0xDEAD: no value yet, shown as 0
};

const HotWaterSensor kE41T3{SENSOR(E41_T3), DETECTION(E41_T3),
                            {aID_SENSOR_GT3_LOW_ERROR, aID_SENSOR_GT3_HIGH_ERROR}, 1100, true};
const HotWaterSensor kE41T3Realestate{SENSOR(E41_T3), DETECTION(E41_T3),
                                      {aID_FAILURE_E41_T3, aID_SHORT_CIRCUIT_E41_T3}, 1100, true};
const HotWaterSensor kE42T3{SENSOR(E42_T3), DETECTION(E42_T3),
                            {aID_FAILURE_E42_T3, aID_SHORT_CIRCUIT_E42_T3}, 1100, true};
const HotWaterSensor kE41C111T3{SENSOR(E41_C111_T3), DETECTION(E41_C111_T3),
                                {aID_FAILURE_E41_C111_T3, aID_SHORT_CIRCUIT_E41_C111_T3}, 1000, false};

// Acknowledged, 0.1 .. limit - 0.1 degrees is valid and the rest raises an alert; before that,
// 0 .. limit is plausible and nothing raises one. False when there was no value yet.
bool ReadHotWater(const HotWaterSensor& hot_water)
{
    const Sensor& sensor = hot_water.sensor;
    const bool was_connected = IsSet(hot_water.flags.connected);
    const auto count = static_cast<uint16_t>(Get(sensor.input));
    if (hot_water.reports_not_read && count == SENSORS_ABSENT) {
        Set(sensor.display, 0);
        return false;
    }
    const int16_t temperature = SENSORS_TableTemperature(count);
    const bool acknowledged = IsSet(hot_water.flags.acknowledged);
    const Limits armed{1, static_cast<int16_t>(hot_water.limit - 1)};
    const Limits plausible_range{0, hot_water.limit};
    const bool held = acknowledged && SENSORS_HeldBroken(sensor, armed, temperature, hot_water.alerts);
    const bool plausible = !held && Supervised(sensor.display, temperature, acknowledged ? armed : plausible_range,
                                               hot_water.alerts, acknowledged);
    if (plausible) {
        Accept(sensor, temperature);
    } else {
        Set(sensor.display, SENSORS_BROKEN);
    }
    Detect(hot_water.flags, plausible, was_connected, sensor.status);
    return true;
}

// ---- Room sensor E11.T5: the room unit's value while it is present, else the own input.

const Sensor kRoom = SENSOR(E11_T5);

int16_t RoomReading()
{
    if (variable.SLN317C_1_CONNECTED != 0) {
        return variable.HW_ROOM_GT5;
    }
    return SENSORS_TableTemperature(variable.SENSORS_E11_T5);
}

// ---- Buffer tanks of the wood-boiler boards.

// The board's value: what the display temperature holds, unless it still shows what this
// reader left there, in which case the value received before.
int16_t Received(const Sensor& sensor, SENSORS_BoardReading& reading)
{
    const int16_t display = static_cast<int16_t>(Get(sensor.display));
    if (display != reading.shown) {
        reading.received = display;
    }
    return reading.received;
}

void Shown(const Sensor& sensor, SENSORS_BoardReading& reading) { reading.shown = Get(sensor.display); }

struct BufferTank {
    uint16_t board;                  // IOB2741_x_WOOD_HEATING_CONNECTED
    Sensor secondary, primary;       // T71 (detected), T72
    Detection secondary_flags;
    AlertPair secondary_alerts, primary_alerts;
    SENSORS_BoardReading* readings;  // of T71 and T72
};

// Each sensor raises the alerts whose texts name it, E72.E<board>.T7<sensor>.
const BufferTank kBufferTanks[] = {
    {ID_IOB2741_1_WOOD_HEATING_CONNECTED, BOARD_SENSOR(E71_T71), BOARD_SENSOR(E71_T72), DETECTION(E71_T71),
     {aID_SENSOR_GT71_1_LOW_ERROR, aID_SENSOR_GT71_1_HIGH_ERROR}, {aID_FAILURE_E72_E1_T72, aID_SHORT_CIRCUIT_E72_E1_T72},
     &SENSORS_BufferTankReadings[0]},
    {ID_IOB2741_2_WOOD_HEATING_CONNECTED, BOARD_SENSOR(E72_T71), BOARD_SENSOR(E72_T72), DETECTION(E72_T71),
     {aID_FAILURE_E72_E2_T71, aID_SHORT_CIRCUIT_E72_E2_T71}, {aID_FAILURE_E72_E2_T72, aID_SHORT_CIRCUIT_E72_E2_T72},
     &SENSORS_BufferTankReadings[2]},
};

void ReadBufferSecondary(const BufferTank& tank)
{
    const Sensor& sensor = tank.secondary;
    SENSORS_BoardReading& reading = tank.readings[0];
    const bool was_connected = IsSet(tank.secondary_flags.connected);
    const int16_t value = Received(sensor, reading);
    bool plausible = false;
    if (value != SENSORS_BROKEN) {
        plausible = Supervised(sensor.display, value, kBufferTankLimits, tank.secondary_alerts,
                               IsSet(tank.secondary_flags.acknowledged));
    }
    if (plausible) {
        Accept(sensor, value);
    }
    Detect(tank.secondary_flags, plausible, was_connected, sensor.status);
    Shown(sensor, reading);
}

void ReadBufferPrimary(const BufferTank& tank)
{
    const Sensor& sensor = tank.primary;
    SENSORS_BoardReading& reading = tank.readings[1];
    const int16_t value = Received(sensor, reading);
    bool valid = false;
    if (value != SENSORS_BROKEN && InRange(sensor.display, value, kBufferTankLimits, tank.primary_alerts)) {
        Accept(sensor, value);
        valid = true;
    }
    Set(sensor.status, valid);
    Shown(sensor, reading);
}

// ---- Pool sensors and the real-estate flow E41.T1.

// The alarm-armed reading of a water temperature in 0.1 .. 99.9 degrees; the value itself
// stays shown.
void ReadWaterValue(const Sensor& sensor, int16_t value, AlertPair alerts)
{
    const bool valid = InRange(sensor.display, value, kWaterLimits, alerts);
    if (valid) {
        Set(sensor.temp, Corrected(sensor, value));
    }
    Set(sensor.status, valid);
}

// A sensor detected from the plausibility of its last value that was not absent.
struct PlausibleSensor {
    Sensor sensor;
    Detection flags;
    AlertPair alerts;
    Limits plausible;
};

const PlausibleSensor kE81T81{BOARD_SENSOR(E81_T81), DETECTION(E81_T81),
                              {aID_FAILURE_E81_T81, aID_SHORT_CIRCUIT_E81_T81}, kWaterLimits};
const PlausibleSensor kE41T1{SENSOR(E41_T1), DETECTION(E41_T1), {aID_FAILURE_E41_T1, aID_SHORT_CIRCUIT_E41_T1},
                             {0, 1000}};

// The acknowledgement is reported when it differs from acknowledged_before.
void ReadPlausible(const PlausibleSensor& detected, int16_t value, bool absent, uint8_t& last_plausible,
                   uint8_t acknowledged_before)
{
    const Sensor& sensor = detected.sensor;
    const Detection& flags = detected.flags;
    const bool was_connected = IsSet(flags.connected);
    if (!absent) {
        last_plausible = detected.plausible.Hold(value);
    }
    if (IsSet(flags.connected) || IsSet(flags.acknowledged) || last_plausible == 0) {
        Set(flags.connected, last_plausible);
    } else {
        Set(flags.connected, 1);
        Set(flags.acknowledged, 1);
    }
    if (Get(flags.acknowledged) != acknowledged_before) {
        VARIABLE_HandleChange(flags.acknowledged);
    }
    if (IsSet(flags.connected) != was_connected) {
        VARIABLE_HandleChange(flags.connected);
    }
    if (!IsSet(flags.acknowledged)) {
        Set(sensor.display, SENSORS_BROKEN);
        Set(sensor.status, 0);
        ALERT_Clear(detected.alerts.low);
        ALERT_Clear(detected.alerts.high);
    } else if (!absent) {
        ReadWaterValue(sensor, value, detected.alerts);
    }
}

const Sensor kE81T82 = BOARD_SENSOR(E81_T82);

// ---- Circuits of the extra boards: their values come from the boards, their alarms from here.

struct CircuitFlow {
    uint16_t value;    // SENSORS_E1x_T1 / _T31 _DISPLAY_TEMP
    uint16_t board;    // the board's presence
    uint16_t setting;  // the circuit's mode (active when not 0) or flow-sensor type (active when 0)
    bool active_when_set;
    AlertPair alerts;
};

#define MIXING_CIRCUIT(n, circuit) \
    {ID_SENSORS_##circuit##_T1_DISPLAY_TEMP, ID_IOB2741_##n##_EXTERN_HEAT_CONNECTED, ID_MIXING_VALVE_MODE_##n, true, \
     {aID_FAILURE_##circuit##_T1, aID_SHORT_CIRCUIT_##circuit##_T1}}
const CircuitFlow kCircuitFlows[] = {
    MIXING_CIRCUIT(1, E12), MIXING_CIRCUIT(2, E13), MIXING_CIRCUIT(3, E14), MIXING_CIRCUIT(4, E15),
    MIXING_CIRCUIT(5, E16), MIXING_CIRCUIT(6, E17), MIXING_CIRCUIT(7, E18),
    {ID_SENSORS_E11_T31_DISPLAY_TEMP, ID_IOB2741_MAIN_COOLING_CONNECTED, ID_MV_COOLING_MAIN_FLOWSENSOR_TYPE, false,
     {aID_FAILURE_E31_T31, aID_SHORT_CIRCUIT_E31_T31}},
    {ID_SENSORS_E12_T31_DISPLAY_TEMP, ID_IOB2741_SUB_COOLING_CONNECTED, ID_MV_COOLING_SUB_FLOWSENSOR_TYPE, false,
     {aID_FAILURE_E11_T31, aID_SHORT_CIRCUIT_E11_T31}},
};
#undef MIXING_CIRCUIT

bool Active(const CircuitFlow& circuit)
{
    return IsSet(circuit.board) && IsSet(circuit.setting) == circuit.active_when_set;
}

// The alerts that follow one bit each of an extra board's alarm mask.
constexpr AlertID kDewPointAlerts[] = {aID_DEW_POINT_E31, aID_DEW_POINT_E12, aID_DEW_POINT_E13, aID_DEW_POINT_E14,
                                       aID_DEW_POINT_E15, aID_DEW_POINT_E16, aID_DEW_POINT_E17, aID_DEW_POINT_E18};
constexpr AlertID kHighFlowAlerts[] = {aID_HIGH_FLOW_E12_T1, aID_HIGH_FLOW_E13_T1, aID_HIGH_FLOW_E14_T1,
                                       aID_HIGH_FLOW_E15_T1, aID_HIGH_FLOW_E16_T1, aID_HIGH_FLOW_E17_T1,
                                       aID_HIGH_FLOW_E18_T1};

void FollowBits(std::span<const AlertID> alerts, uint32_t mask)
{
    for (std::size_t bit = 0; bit < alerts.size(); ++bit) {
        if ((mask >> bit) & 1u) {
            ALERT_Set(alerts[bit]);
        } else {
            ALERT_Clear(alerts[bit]);
        }
    }
}

// The room sensors of the circuits, by channel: 0 the primary cooling circuit, 1..7 the mixing
// circuits E12..E18, 8 the secondary cooling circuit.
struct CircuitRoom {
    uint16_t value;  // MV_T5_ACTUAL_x
    uint16_t mode;   // MIXING_VALVE_MODE_x, or kAlwaysOn for the cooling circuits
    AlertPair alerts;
};
constexpr uint16_t kAlwaysOn = 0xFFFF;

#define ROOM_CIRCUIT(n, circuit) \
    {ID_MV_T5_ACTUAL_##n, ID_MIXING_VALVE_MODE_##n, {aID_FAILURE_##circuit##_T5, aID_SHORT_CIRCUIT_##circuit##_T5}}
const CircuitRoom kCircuitRooms[] = {
    {ID_MV_T5_ACTUAL_PRI_COOLING, kAlwaysOn, {aID_FAILURE_E31_T5, aID_SHORT_CIRCUIT_E31_T5}},
    ROOM_CIRCUIT(1, E12), ROOM_CIRCUIT(2, E13), ROOM_CIRCUIT(3, E14), ROOM_CIRCUIT(4, E15),
    ROOM_CIRCUIT(5, E16), ROOM_CIRCUIT(6, E17), ROOM_CIRCUIT(7, E18),
    {ID_MV_T5_ACTUAL_SEC_COOLING, kAlwaysOn, {aID_FAILURE_E32_T5, aID_SHORT_CIRCUIT_E32_T5}},
};
#undef ROOM_CIRCUIT
constexpr uint8_t kPrimaryCoolingChannel = 0;
// CURRENT_M_VALVE showing the primary cooling circuit.
constexpr uint8_t kPrimaryCoolingShown = 8;

// A circuit's room sensor whose circuit was switched off loses its acknowledgement.
void RetireRoomSensor(const CircuitRoom& room, uint16_t bit)
{
    if (variable.MV_T5_ACKNOWLEDGED_BITMASK & bit) {
        variable.MV_T5_ACKNOWLEDGED_BITMASK = static_cast<uint16_t>(variable.MV_T5_ACKNOWLEDGED_BITMASK & ~bit);
        VARIABLE_HandleChange(ID_MV_T5_ACKNOWLEDGED_BITMASK);
    }
    ALERT_Clear(room.alerts.low);
    ALERT_Clear(room.alerts.high);
}

void CheckRoomChannel(uint8_t channel, uint16_t connected_at_start)
{
    const CircuitRoom& room = kCircuitRooms[channel];
    const auto bit = static_cast<uint16_t>(1u << channel);
    if (room.mode != kAlwaysOn && !IsSet(room.mode)) {
        RetireRoomSensor(room, bit);
        return;
    }
    const auto value = static_cast<int16_t>(Get(room.value));
    if (value == SENSORS_BROKEN) {
        return;
    }
    const bool acknowledged = (variable.MV_T5_ACKNOWLEDGED_BITMASK & bit) != 0;
    const bool connected = (variable.MV_T5_CONNECTED_BITMASK & bit) != 0;
    const bool plausible = Supervised(room.value, value, kRoomLimits, room.alerts, acknowledged);
    if (!connected && !acknowledged && plausible) {
        variable.MV_T5_CONNECTED_BITMASK = static_cast<uint16_t>(variable.MV_T5_CONNECTED_BITMASK | bit);
        variable.MV_T5_ACKNOWLEDGED_BITMASK = static_cast<uint16_t>(variable.MV_T5_ACKNOWLEDGED_BITMASK | bit);
        VARIABLE_HandleChange(ID_MV_T5_ACKNOWLEDGED_BITMASK);
        const uint8_t shown = variable.CURRENT_M_VALVE;
        if (channel == shown || (shown == kPrimaryCoolingShown && channel == kPrimaryCoolingChannel)) {
            variable.SENSORS_E1x_T5_ACKNOWLEDGED = 1;
        }
    } else if (plausible) {
        variable.MV_T5_CONNECTED_BITMASK = static_cast<uint16_t>(variable.MV_T5_CONNECTED_BITMASK | bit);
    } else {
        variable.MV_T5_CONNECTED_BITMASK = static_cast<uint16_t>(variable.MV_T5_CONNECTED_BITMASK & ~bit);
        Set(room.value, SENSORS_BROKEN);
    }
    if (variable.MV_T5_CONNECTED_BITMASK != connected_at_start) {
        VARIABLE_HandleChange(ID_MV_T5_CONNECTED_BITMASK);
        if ((variable.MV_T5_CONNECTED_BITMASK & bit) == 0) {
            Set(room.value, SENSORS_BROKEN);
        }
    }
}

// Values the boards have not delivered yet.
constexpr uint16_t kCircuitFlowPresets[] = {
    ID_SENSORS_E11_T31_DISPLAY_TEMP, ID_SENSORS_E12_T31_DISPLAY_TEMP, ID_SENSORS_E12_T1_DISPLAY_TEMP,
    ID_SENSORS_E13_T1_DISPLAY_TEMP, ID_SENSORS_E14_T1_DISPLAY_TEMP, ID_SENSORS_E15_T1_DISPLAY_TEMP,
    ID_SENSORS_E16_T1_DISPLAY_TEMP, ID_SENSORS_E17_T1_DISPLAY_TEMP, ID_SENSORS_E18_T1_DISPLAY_TEMP};
constexpr int16_t kCircuitFlowPreset = 220;

}  // namespace

void sensors::PresetUndeliveredValues()
{
    for (uint16_t id : kCircuitFlowPresets) {
        Set(id, kCircuitFlowPreset);
    }
    variable.SENSORS_E41_T3 = SENSORS_ABSENT;
    variable.SENSORS_E42_T3 = SENSORS_ABSENT;
    variable.SENSORS_E81_T81_DISPLAY_TEMP = static_cast<int16_t>(SENSORS_NOT_RECEIVED);
    variable.SENSORS_E31_T32_CONNECTED = 0;
    for (const CircuitRoom& room : kCircuitRooms) {
        Set(room.value, SENSORS_BROKEN);
    }
}

// ---- Optional sensors.

void SENSORS_ReadE41T3() { ReadHotWater(kE41T3); }

void SENSORS_ReadE41T3_Realestate() { ReadHotWater(kE41T3Realestate); }

// Without a second tank sensor of its own, the second tank shows the first one's temperature.
void SENSORS_ReadE42T3()
{
    if (ReadHotWater(kE42T3) && variable.SENSORS_E42_T3_STATUS == 0) {
        variable.SENSORS_E42_T3_TEMP = variable.SENSORS_E41_T3_TEMP;
    }
}

void SENSORS_ReadE41C111T3() { ReadHotWater(kE41C111T3); }

// Within range, the first reading connects and acknowledges the room sensor; out of range only
// an acknowledged one raises alerts, and the uncorrected reading is what it holds.
void SENSORS_ReadE11T5()
{
    const int16_t reading = RoomReading();
    variable.SENSORS_E11_T5_DISPLAY_TEMP = reading;
    variable.SENSORS_E11_T5_TEMP = reading;
    const bool valid = Supervised(ID_SENSORS_E11_T5_DISPLAY_TEMP, reading, kRoomLimits,
                                  {aID_SENSOR_GT5_LOW_ERROR, aID_SENSOR_GT5_HIGH_ERROR},
                                  variable.SENSORS_E11_T5_ACKNOWLEDGED != 0);
    if (!valid) {
        variable.SENSORS_E11_T5_CONNECTED = 0;
    } else {
        Accept(kRoom, reading);
        if (variable.SENSORS_E11_T5_CONNECTED == 0) {
            variable.SENSORS_E11_T5_CONNECTED = 1;
            VARIABLE_HandleChange(ID_SENSORS_E11_T5_CONNECTED);
            variable.SENSORS_E11_T5_ACKNOWLEDGED = 1;
            VARIABLE_HandleChange(ID_SENSORS_E11_T5_ACKNOWLEDGED);
            if (variable.CURRENT_M_VALVE == 0) {
                variable.SENSORS_E1x_T5_ACKNOWLEDGED = variable.SENSORS_E11_T5_ACKNOWLEDGED;
            }
        }
    }
    variable.SENSORS_E11_T5_STATUS = variable.SENSORS_E11_T5_ACKNOWLEDGED != 0 && valid;
}

void SENSORS_ReadE41T1()
{
    ReadPlausible(kE41T1, SENSORS_TableTemperature(variable.SENSORS_E41_T1), false, SENSORS_E41_T1_LastPlausible,
                  SENSORS_E41_T1_PreviousAcknowledged);
    SENSORS_E41_T1_PreviousAcknowledged = variable.SENSORS_E41_T1_ACKNOWLEDGED;
}

void SENSORS_ReadBufferTanks()
{
    for (const BufferTank& tank : kBufferTanks) {
        if (IsSet(tank.board)) {
            ReadBufferSecondary(tank);
            ReadBufferPrimary(tank);
        } else {
            Set(tank.primary.status, 0);
        }
    }
}

void SENSORS_ReadE81T81()
{
    const int16_t value = variable.SENSORS_E81_T81_DISPLAY_TEMP;
    if (value == static_cast<int16_t>(SENSORS_NOT_RECEIVED)) {
        return;
    }
    ReadPlausible(kE81T81, value, value == SENSORS_BROKEN, SENSORS_E81_T81_LastPlausible,
                  variable.SENSORS_E81_T81_ACKNOWLEDGED);
}

void SENSORS_ReadE81T82()
{
    const int16_t value = variable.SENSORS_E81_T82_DISPLAY_TEMP;
    if (value != SENSORS_BROKEN) {
        ReadWaterValue(kE81T82, value, {aID_FAILURE_E81_T82, aID_SHORT_CIRCUIT_E81_T82});
    }
}

// The anti-freeze sensor of the primary cooling circuit: detection only; the extra board
// supervises it.
void SENSORS_DetectE31T32()
{
    const bool was_connected = variable.SENSORS_E31_T32_CONNECTED != 0;
    const bool plausible = kCoolingAntiFreezeLimits.Hold(variable.SENSORS_E31_T32_DISPLAY_TEMP);
    if (was_connected || variable.SENSORS_E31_T32_ACKNOWLEDGED != 0 || !plausible) {
        variable.SENSORS_E31_T32_CONNECTED = plausible;
    } else {
        variable.SENSORS_E31_T32_CONNECTED = 1;
        variable.SENSORS_E31_T32_ACKNOWLEDGED = 1;
    }
    if (variable.SENSORS_E31_T32_ACKNOWLEDGED != SENSORS_E31_T32_PreviousAcknowledged) {
        VARIABLE_HandleChange(ID_SENSORS_E31_T32_ACKNOWLEDGED);
    }
    SENSORS_E31_T32_PreviousAcknowledged = variable.SENSORS_E31_T32_ACKNOWLEDGED;
    if ((variable.SENSORS_E31_T32_CONNECTED != 0) != was_connected) {
        VARIABLE_HandleChange(ID_SENSORS_E31_T32_CONNECTED);
        if (variable.SENSORS_E31_T32_CONNECTED == 0) {
            variable.SENSORS_E31_T32_DISPLAY_TEMP = SENSORS_BROKEN;
        }
    }
}

void SENSORS_CheckCircuitFlowSensors()
{
    for (const CircuitFlow& circuit : kCircuitFlows) {
        if (!Active(circuit)) {
            ALERT_Clear(circuit.alerts.low);
            ALERT_Clear(circuit.alerts.high);
            continue;
        }
        const auto value = static_cast<int16_t>(Get(circuit.value));
        if (value != SENSORS_BROKEN) {
            InRange(circuit.value, value, kCircuitFlowLimits, circuit.alerts);
        }
    }
}

void SENSORS_CheckDewPointSensors() { FollowBits(kDewPointAlerts, variable.MV_DEW_POINT_SENSOR_ALARM_BITMASK); }

void SENSORS_CheckCircuitHighFlow() { FollowBits(kHighFlowAlerts, variable.MV_Ex_T1_ALARM_BITMASK); }

void SENSORS_CheckCircuitRoomSensors()
{
    const uint16_t connected_at_start = variable.MV_T5_CONNECTED_BITMASK;
    for (uint8_t channel = 0; channel < std::size(kCircuitRooms); ++channel) {
        CheckRoomChannel(channel, connected_at_start);
    }
}
