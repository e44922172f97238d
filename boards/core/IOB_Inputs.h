// The small board regulator's inputs: its sensors and 0-10 V transmitters, the room-temperature
// source, the sensor alarms, the high-temperature guard and the external input.
#pragma once

#include <cstdint>

#include "IOB_Regulator.h"

// The temperature an NTC input's count stands for, tenths of a degree; a count outside the
// converter's range reads as the nearest end of the table.
int16_t IOB_SensorTemperature(const IOB_RegisterFile& board, uint16_t input);

// Flow, room and brine temperatures and the two transmitters, for the heating circuit (flow
// from the board's own sensor) and for the cooling circuit (flow from the controller's sensor
// when the parameter says so).
void IOB_ReadSensorsShunt(IOB_Regulator& regulator);
void IOB_ReadSensorsCooling(IOB_Regulator& regulator);
// The flow temperature lies within 0..150.0 degrees.
bool IOB_FlowSensorValid(IOB_Regulator& regulator);

// The room temperature the heating circuit works with: the room unit, the board's own sensor
// with or without its knob, or the 0-10 V sensor; raises and clears the knob alarm.
void IOB_SelectRoomSensorShunt(IOB_Regulator& regulator);
// The room temperature the cooling circuit works with (function 10).
void IOB_SelectRoomSensorCooling(IOB_Regulator& regulator);

// Dew-point sensor alarm (function 2) and brine sensor alarm (function 4): a reading outside
// its band raises the alarm once the delay has run out; back inside it clears at once.
void IOB_DewPointSensorAlarm(IOB_Regulator& regulator);
void IOB_BrineSensorAlarm(IOB_Regulator& regulator);

// Set from 5 degrees above the curve's maximum, cleared at the maximum.
void IOB_HighTempGuard(IOB_Regulator& regulator);
// Whether the external input blocks the circuit (heating, or cooling); sets the condensation
// guard and high-temperature block flags it implies.
bool IOB_ExternalBlock(IOB_Regulator& regulator, bool cooling);
