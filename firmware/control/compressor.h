// The compressor queries and the update every configuration shares: which units are connected
// and available, which run, the extra-hot-water requests per unit, the restart timing with the
// start permission, and what blocks the units.
#pragma once

#include <cstdint>

#include "core/alert/alert.h"

// One heat-pump unit's compressor, E21..E24. Byte variables are reached through pointers, the
// 16-bit ones by their variable IDs (VARIABLE_Get, VARIABLE_Set).
struct CompressorStatus {
    uint8_t* output;          // the relay COMPRESSOR_E2x_E1
    uint8_t* heatingRequest;  // HEATING_E2x_REQUEST
    uint16_t flowTemp;        // SENSORS_E2x_T8_TEMP
    AlertID tooManyAlert;     // too many high flow temperature warnings
    uint16_t t8StopTemp;      // the unit's hot-water limits DHW_E2x_...
    uint16_t t3StartTemp;
    uint16_t t3StopTemp;
    uint8_t* xdhwRequest;  // XDHW_E2x_COMPRESSOR_REQUEST
    uint8_t* GT11Status;   // brine out: SENSORS_E2x_T11_STATUS, _TEMP, COMPRESSOR_E2x_T11_LOW_TEMP
    uint16_t GT11Temp;
    uint16_t GT11LowTemp;
    AlertID GT11AlertWarning;
    AlertID GT11AlertAlarm;
    uint8_t* GT10Status;  // brine in: SENSORS_E2x_T10_STATUS, _TEMP, COMPRESSOR_E2x_T10_LOW_TEMP
    uint16_t GT10Temp;
    uint16_t GT10LowTemp;
    AlertID GT10AlertWarning;
    AlertID GT10AlertAlarm;
    uint8_t restartTimer;     // TIMER_COMPRESSOR_E2x_START: no start before it is done
    uint8_t startDelayTimer;  // TIMER_COMPRESSOR_E2x_START_DELAY
    uint8_t* compAlarm;       // COMPRESSOR_E2x_ALARM
    uint8_t* mode;            // COMPRESSOR_E2x_STATE
    uint8_t* startPermission;  // COMPRESSOR_E2x_START
    uint8_t* dhwRequest;       // DHW_E2x_REQUEST
    uint8_t* hotGasStop;       // ENVELOPE_E2x_STOP_HG_VV
};
constexpr uint8_t COMPRESSOR_UNIT_COUNT = 4;
extern const CompressorStatus COMP_Status[COMPRESSOR_UNIT_COUNT];

// Whether the unit's board is handled: its bit in IOB37702_CONNECTED_BITMASK.
bool COMPRESSOR_IsConnected(uint8_t unit);

// Unit index 0..3 (E21..E24): counted as connected and free of a compressor alarm.
bool COMPRESSOR_IsAvailable(uint8_t unit);
// Every connected unit runs and none has an alarm.
bool COMPRESSOR_AllRunning();
// Some available unit runs.
bool COMPRESSOR_AnyRunning();
// Whether the compressor heating the house (or the water for the additional heat) runs.
bool COMPRESSOR_AnyRunningForHeating();
// The extra-hot-water requests per unit, then the count of connected units.
void COMPRESSOR_Update();
void COMPRESSOR_UpdateXdhwRequests();
void COMPRESSOR_CountConnected();
// The unit's board started again after a blip too short for its time-out: a running compressor
// stopped with the board's relays and waits its restart time as after any stop, its output off
// before the board gets its outputs again.
void COMPRESSOR_StoppedWithItsBoard(uint8_t unit);
// The base board of presence counter `counter` started again so: true when it carries a unit of a
// plain plant, whose compressor stopped (the fixed plants' task hands it to the board presence).
bool COMPRESSOR_BoardStarted(const uint8_t* counter);
// The update of the liquid/water units adds the brine low-temperature checks; the air/water
// one is the update alone.
void COMPRESSOR_Update_LW();
void COMPRESSOR_Update_AW();

// Per connected unit: the restart timer after a stop (cut short by a quick start), the block
// after extra hot water, and the start permission with its start delay.
void COMPRESSOR_UpdateStartPermission();
// COMPRESSOR_E2x_BLOCKED of E21 and E22 from the working-area stops of the configuration's kind
// and the external blocks; the real-estate variant for E21..E24.
void COMPRESSOR_UpdateBlocked();
void COMPRESSOR_UpdateBlockedRealestate();

// Module memory: the extra-hot-water flag of the turn before, and per unit the block that holds
// a stopped unit after extra hot water until its flow temperature is down to 55.0 degrees.
extern uint8_t COMPRESSOR_previous_xdhw;
extern uint8_t COMPRESSOR_block_after_xdhw[COMPRESSOR_UNIT_COUNT];
