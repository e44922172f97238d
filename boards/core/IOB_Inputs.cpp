// The regulator's inputs, room-temperature source, sensor alarms and guards.
#include "IOB_Inputs.h"

#include <algorithm>

#include "core/ntc.h"

using namespace IOB2741;

namespace {

// Turns converter counts and 0-10 V percentages into temperatures and humidity in the board's
// registers, then derives the room temperature, the alarm flags and the external block from them.
// The two read functions have to run before the selectors, alarms and guard, which take registers
// such as T5_ACTUAL, COOLING_T5_10V and FLOW_TEMP as they stand. Alarm latches, the filtered knob
// and the previous room source stay in the regulator record between calls, so results depend on
// earlier calls as well as on the present reading.
constexpr int16_t BROKEN_SENSOR = -8531;
constexpr int ROOM_TEMP_ABOVE = 0;  // a room reading counts when above 0 and below 50.0 degrees
constexpr int ROOM_TEMP_BELOW = 500;
// Stored as the room temperature, 20.0 degrees, when no source gives a usable reading.
constexpr int16_t NO_ROOM_TEMP = 200;
// From this count up the knob input is taken as open, that is, without a knob.
constexpr int KNOB_OPEN_COUNT = 800;
constexpr int KNOB_MAXIMUM_OFFSET = 30;

// Which room temperature cooling follows.
constexpr int16_t COOLING_FOLLOWS_ROOM_UNIT = 1;
constexpr int16_t COOLING_FOLLOWS_BOARD = 2;

enum RoomSource : int16_t {
    ROOM_NONE,
    ROOM_UNIT,
    ROOM_BOARD_SENSOR_WITH_KNOB,
    ROOM_BOARD_KNOB_OPEN,
    ROOM_TRANSMITTER,
};

bool IsRoomReading(int value)
{
    return value > ROOM_TEMP_ABOVE && value < ROOM_TEMP_BELOW;
}

// A transmitter's reading in percent scaled to 0..scale over its voltage limits, the reading
// held within them. Inverted with the minimum not below the maximum, the scale runs from the
// maximum; limits the wrong way round otherwise give percent x scale / 100. Equal limits give 0.
int16_t ScaleTransmitter(int16_t& percent, bool inverted, int16_t maximum, int16_t minimum, int scale)
{
    int16_t low = minimum;
    int16_t high = maximum;
    if (inverted && minimum >= maximum) {
        std::swap(low, high);
    } else if (minimum > maximum) {
        // Here the reading is neither clamped nor written back; 40 percent at scale 500 gives 200.
        return static_cast<int16_t>(percent * scale / 100);
    }
    // The reference is to the voltage register itself, so the clamped reading replaces the raw one
    // there. Both ways to this line leave low no greater than high, which std::clamp requires.
    percent = std::clamp(percent, low, high);
    if (low == high) {
        return 0;
    }
    // With limits 10 and 90, a reading of 50 at scale 500 gives 40 * 500 / 80 = 250, or 25.0
    // degrees.
    return static_cast<int16_t>((percent - low) * scale / (high - low));
}

void ReadSensors(IOB_Regulator& r)
{
    r.R(T5_ACTUAL) = static_cast<int16_t>(IOB_SensorTemperature(*r.Board, AI_ROOM_T5) + r.R(T5_CORRECTION));
    r.R(E31_T2_TEMP) = static_cast<int16_t>(IOB_SensorTemperature(*r.Board, AI_BRINE_T32) + r.R(T32_CORRECTION));
    // Scale 500 yields tenths of a degree up to 50.0; the humidity below uses 100 and so yields
    // whole percent.
    r.R(COOLING_T5_10V) =
        ScaleTransmitter(r.R(TM5_VOLTAGE), r.R(TM5_INVERT) != 0, r.R(TM5_MAX_VOLTAGE), r.R(TM5_MIN_VOLTAGE), 500);
    r.R(COOLING_10V_RELATIVE_HUMIDITY) =
        ScaleTransmitter(r.R(TM1_VOLTAGE), r.R(TM1_INVERT) != 0, r.R(TM1_MAX_VOLTAGE), r.R(TM1_MIN_VOLTAGE), 100);
}

int16_t BoardFlowTemperature(IOB_Regulator& r)
{
    return static_cast<int16_t>(IOB_SensorTemperature(*r.Board, AI_FLOW_T31) + r.R(T31_CORRECTION));
}

// The room unit's knob as a setpoint offset, the knob range either way.
int16_t RoomUnitKnobOffset(IOB_Regulator& r)
{
    constexpr int LOWEST = 150;
    constexpr int HIGHEST = 874;
    constexpr int MIDDLE = 362;
    const int knob = std::clamp<int>(r.R(CAN_ROOM_KNOB), LOWEST, HIGHEST) - LOWEST;
    // With a dial range of 6, the ends give -30 and +30 (3.0 degrees) and a knob count of 693
    // gives 181 * 6 * 5 / 362 = 15.
    return static_cast<int16_t>((knob - MIDDLE) * r.R(ROOM_DIAL_RANGE) * 5 / MIDDLE);
}

// The board's own knob (a resistor on the brine input), filtered; the count is held within the
// converter's range so that the filter never reaches the top of it.
int16_t BoardKnobOffset(IOB_Regulator& r)
{
    const int count = std::clamp<int>(r.H(AI_BRINE_T32), 0, NTC_TABLE_SIZE - 1);
    // Each call moves the filter a fifth of the way: from 0 towards 500 it goes 100, 180, 244.
    // Integer division lets a rising value settle up to 4 counts short.
    r.KnobFilter = static_cast<uint16_t>((r.KnobFilter * 4 + count) / 5);
    // A filter value of 0 gives -30, the lowest offset possible, so only the upper end needs
    // limiting below.
    const int offset = r.KnobFilter * 29 / (NTC_TABLE_SIZE - 1 - r.KnobFilter) - KNOB_MAXIMUM_OFFSET;
    return static_cast<int16_t>(std::min(offset, KNOB_MAXIMUM_OFFSET));
}

// Alarm flag of a latched reading: set once the latch's delay has run out.
int16_t AlarmFlag(uint8_t latch, int32_t delay)
{
    // The latch has to be tested too, because an idle countdown rests at 0 and would count as run
    // out.
    return latch != 0 && IOB_RunOut(delay) ? 1 : 0;
}

}  // namespace

int16_t IOB_SensorTemperature(const IOB_RegisterFile& board, uint16_t input)
{
    // The table is indexed from the opposite end to the count, so count 0 reads its last entry.
    const int index = std::clamp(NTC_TABLE_SIZE - 1 - board.IOB_HWVAR[input], 0, NTC_TABLE_SIZE - 1);
    return NTC_table[index];
}

void IOB_ReadSensorsShunt(IOB_Regulator& r)
{
    r.R(FLOW_TEMP) = BoardFlowTemperature(r);
    ReadSensors(r);
}

void IOB_ReadSensorsCooling(IOB_Regulator& r)
{
    if (r.R(COOLING_FLOWSENSOR_TYPE) != 0) {
        // A controller reading of exactly 0 is stored as 1, a tenth of a degree.
        r.R(FLOW_TEMP) = r.R(CONTROLLER_FLOW_TEMP) != 0 ? r.R(CONTROLLER_FLOW_TEMP) : 1;
    } else {
        r.R(FLOW_TEMP) = BoardFlowTemperature(r);
    }
    ReadSensors(r);
}

bool IOB_FlowSensorValid(IOB_Regulator& r)
{
    return r.R(FLOW_TEMP) >= 0 && r.R(FLOW_TEMP) <= 1500;
}

void IOB_SelectRoomSensorShunt(IOB_Regulator& r)
{
    // On the first call after the start the record holds no source, so the ROOM_SOURCE parameter
    // supplies it; a knob found open then can still be recognised as lost.
    if (r.RoomSource == IOB_Regulator::NO_ROOM_SOURCE) {
        r.RoomSource = static_cast<uint8_t>(r.R(ROOM_SOURCE));
    }
    const uint8_t previous = r.RoomSource;
    // ROOM_SOURCE still holds the last choice here. While that is the board sensor with knob, the
    // room unit cannot take over, even with a good reading.
    if (r.R(ROOM_SOURCE) != ROOM_BOARD_SENSOR_WITH_KNOB && r.R(CAN_ROOM_UNIT_CONNECTED) != 0 &&
        IsRoomReading(r.R(CAN_ROOM_TEMP))) {
        r.R(ROOM_SETPOINT_SHIFT) = RoomUnitKnobOffset(r);
        r.R(ROOM_TEMP) = r.R(CAN_ROOM_TEMP);
        r.R(ROOM_SOURCE) = ROOM_UNIT;
    } else if (IsRoomReading(r.R(T5_ACTUAL)) && r.R(T5_ACKNOWLEDGED) != 0) {
        if (r.H(AI_BRINE_T32) < KNOB_OPEN_COUNT) {
            r.R(ROOM_SETPOINT_SHIFT) = BoardKnobOffset(r);
            r.R(ROOM_SOURCE) = ROOM_BOARD_SENSOR_WITH_KNOB;
            // Makes IOB_SelectRoomSensorCooling follow the board's readings too; with the knob
            // open the type is left as it was.
            r.R(COOLING_ROOMSENSOR_TYPE) = COOLING_FOLLOWS_BOARD;
        } else {
            r.R(ROOM_SETPOINT_SHIFT) = 0;
            r.R(ROOM_SOURCE) = ROOM_BOARD_KNOB_OPEN;
        }
        r.R(ROOM_TEMP) = r.R(T5_ACTUAL);
    } else if (IsRoomReading(r.R(COOLING_T5_10V)) && r.R(DEW_POINT_SENSOR_ACTIVATED) != 0) {
        r.R(ROOM_TEMP) = r.R(COOLING_T5_10V);
        r.R(ROOM_SOURCE) = ROOM_TRANSMITTER;
        r.R(ROOM_SETPOINT_SHIFT) = 0;
    } else {
        r.R(ROOM_SETPOINT_SHIFT) = 0;
        r.R(ROOM_TEMP) = NO_ROOM_TEMP;
        r.R(ROOM_SOURCE) = ROOM_NONE;
        r.R(COOLING_ROOMSENSOR_TYPE) = 0;
    }
    if (r.R(T5_ACKNOWLEDGED) == 0) {
        r.R(ROOM_TEMP) = NO_ROOM_TEMP;
        r.R(ROOM_SETPOINT_SHIFT) = 0;
    }
    // The alarm is raised only on the step from knob present to knob open. On later calls the
    // previous source is already the open one, and the alarm stays until another source is chosen.
    if (previous == ROOM_BOARD_SENSOR_WITH_KNOB && r.R(ROOM_SOURCE) == ROOM_BOARD_KNOB_OPEN) {
        r.R(ROOM_KNOB_ALARM) = 1;
    } else if (r.R(ROOM_KNOB_ALARM) == 1 && r.R(ROOM_SOURCE) != ROOM_BOARD_KNOB_OPEN) {
        r.R(ROOM_KNOB_ALARM) = 0;
    }
    r.RoomSource = static_cast<uint8_t>(r.R(ROOM_SOURCE));
}

// Uses RoomSource merely as a sign of whether a reading was found and, unlike the heating
// selector, leaves the ROOM_SOURCE parameter alone.
void IOB_SelectRoomSensorCooling(IOB_Regulator& r)
{
    const int16_t type = r.R(COOLING_ROOMSENSOR_TYPE);
    if (type == COOLING_FOLLOWS_ROOM_UNIT && r.R(CAN_ROOM_UNIT_CONNECTED) != 0 && IsRoomReading(r.R(CAN_ROOM_TEMP))) {
        r.R(ROOM_SETPOINT_SHIFT) = RoomUnitKnobOffset(r);
        r.R(ROOM_TEMP) = r.R(CAN_ROOM_TEMP);
    } else if (type != COOLING_FOLLOWS_BOARD) {
        r.R(ROOM_TEMP) = 0;
        r.RoomSource = ROOM_NONE;
        return;
    } else if (IsRoomReading(r.R(T5_ACTUAL))) {
        r.R(ROOM_TEMP) = r.R(T5_ACTUAL);
    } else if (IsRoomReading(r.R(COOLING_T5_10V))) {
        r.R(ROOM_TEMP) = r.R(COOLING_T5_10V);
    } else {
        // ROOM_TEMP keeps its last value here, so RoomSource has to be checked before it is used.
        r.RoomSource = ROOM_NONE;
        return;
    }
    r.RoomSource = ROOM_UNIT;
}

void IOB_DewPointSensorAlarm(IOB_Regulator& r)
{
    if (r.R(DEW_POINT_SENSOR_ACTIVATED) == 0) {
        r.R(DEW_POINT_SENSOR_ALARM) = 0;
        r.DewPointLatch = 0;
        return;
    }
    const int16_t temperature = r.R(COOLING_T5_10V);
    const int16_t humidity = r.R(COOLING_10V_RELATIVE_HUMIDITY);
    const bool outside = temperature > 400 || temperature < 25 || humidity > 97 || humidity < 5;
    // The latch lets only the first outside reading load the delay; reloading it on each call
    // would keep it from running out.
    if (outside && r.DewPointLatch == 0) {
        r.DewPointLatch = 1;
        r.SecondTimer[IOB_Regulator::DEW_POINT_ALARM_DELAY] = 1;
    }
    // This band is narrower than the outside limits, so the latch does not flicker at the edge:
    // 4.5 degrees is neither outside nor inside and leaves it unchanged.
    const bool inside = temperature > 50 && temperature < 350 && humidity >= 10 && humidity <= 96;
    if (inside && r.DewPointLatch != 0) {
        r.DewPointLatch = 0;
    }
    r.R(DEW_POINT_SENSOR_ALARM) = AlarmFlag(r.DewPointLatch, r.SecondTimer[IOB_Regulator::DEW_POINT_ALARM_DELAY]);
}

void IOB_BrineSensorAlarm(IOB_Regulator& r)
{
    const int16_t temperature = r.R(E31_T2_TEMP);
    const bool inside = temperature >= -100 && temperature <= 1500;
    if (!inside && r.T2Latch == 0) {
        r.T2Latch = 1;
        r.SecondTimer[IOB_Regulator::T2_ALARM_DELAY] = 1;
        // The marker itself lies outside the band, so a further call without a fresh reading keeps
        // the latch set.
        r.R(E31_T2_TEMP) = BROKEN_SENSOR;
    }
    if (inside && r.T2Latch != 0) {
        r.T2Latch = 0;
    }
    r.R(E31_T2_SENSOR_ALARM) = AlarmFlag(r.T2Latch, r.SecondTimer[IOB_Regulator::T2_ALARM_DELAY]);
}

// Between the two limits the flag keeps its state: with a maximum of 450 it is set at 500, holds
// at 470 and clears at 450.
void IOB_HighTempGuard(IOB_Regulator& r)
{
    if (r.R(FLOW_TEMP) >= r.R(HEATING_CURVE_MAX) + 50) {
        r.R(Ex_T1_ALARM) = 1;
    } else if (r.R(FLOW_TEMP) <= r.R(HEATING_CURVE_MAX)) {
        r.R(Ex_T1_ALARM) = 0;
    }
}

bool IOB_ExternalBlock(IOB_Regulator& r, bool cooling)
{
    if (r.H(EXTERNAL_INPUT) != 0) {
        r.R(CONDENSATIONGUARD_ACTIVE) = 0;
        r.R(HIGHTEMP_BLOCK_ACTIVE) = 0;
        return r.R(COOLING_BLOCK_BY_EXT) != 0 || (!cooling && r.R(HEATING_BLOCK_BY_EXT) != 0);
    }
    // The condensation guard and high-temperature block act while the input reads 0, the opposite
    // level to the blocks above.
    bool blocked = r.R(CONDENSATIONGUARD_BY_EXT) != 0;
    r.R(CONDENSATIONGUARD_ACTIVE) = blocked ? 1 : 0;
    // For cooling, HIGHTEMP_BLOCK_ACTIVE is left untouched on this path.
    if (!cooling) {
        const bool highTemperature = r.R(HIGHTEMP_BLOCK_BY_EXT) != 0;
        r.R(HIGHTEMP_BLOCK_ACTIVE) = highTemperature ? 1 : 0;
        blocked = blocked || highTemperature;
    }
    return blocked;
}
