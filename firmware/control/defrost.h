// Defrosting of the air/water units: per unit, when the coil difference T12 - T11 has stayed at
// or above a delta temperature (a curve over the outdoor temperature) for a delay, after a block
// time of compressor running and a minimum break since the last defrost, a defrost cycle runs: a
// battery phase until T11 is warm enough, the maximum time is up or the condenser is too cold,
// then every so many cycles a fan phase when it is not too cold outdoors.
#pragma once

#include <cstdint>

#include "core/alert/alert.h"
#include "core/task.h"

// Configurations 4, 5, 6, 9 and 10.
extern const TaskDescriptor DEFROST_Task;

// Units E21..E24.
constexpr uint8_t DEFROST_UNIT_COUNT = 4;

// The module's state per unit: the block time has elapsed, the compressor relay as the previous
// pass saw it, and a defrost has run since the compressor last started (these three cleared by
// init); and the block time left when the compressor last stopped, in seconds (kept from program
// start).
extern uint8_t DEFROST_block_elapsed[DEFROST_UNIT_COUNT];
extern uint8_t DEFROST_previous_relay[DEFROST_UNIT_COUNT];
extern uint8_t DEFROST_since_start[DEFROST_UNIT_COUNT];
extern uint16_t DEFROST_remembered_block_time[DEFROST_UNIT_COUNT];

// One unit; byte variables by address, 16-bit ones by ID. Temperatures in tenths unless whole
// degrees or kelvin are said; times in minutes unless seconds are said.
struct DefrostUnit {
    uint8_t* blockElapsed;             // DEFROST_block_elapsed[n]
    uint8_t* previousRelay;            // DEFROST_previous_relay[n]
    uint8_t* sinceStart;               // DEFROST_since_start[n]
    uint16_t* rememberedBlockTime;     // DEFROST_remembered_block_time[n]
    uint8_t* fan;                      // DEFROST_E2n_FAN: the fan phase runs
    uint8_t blockTimer;                // TIMER_DEFROST_E2n_BLOCK
    uint8_t minBreakTimer;             // TIMER_DEFROST_E2n_MIN_BREAK
    uint8_t deltaTimer;                // TIMER_DEFROST_E2n_DELTA
    uint8_t maxTimer;                  // TIMER_DEFROST_E2n_MAX
    uint8_t fanTimer;                  // TIMER_DEFROST_E2n_FAN
    const uint8_t* maxTime;            // DEFROST_E2n_MAX_TIME
    const uint8_t* fanTime;            // DEFROST_E2n_FAN_TIME
    uint16_t quitDelayTime;            // DEFROST_E2n_QUIT_DELAY_TIME: the minimum break
    const uint8_t* blockDelayTime;     // DEFROST_E2n_BLOCK_DELAY_TIME
    uint16_t deltaTime;                // DEFROST_E2n_DELTA_TIME, seconds
    uint16_t deltaTemp;                // DEFROST_E2n_DELTA_TEMP, computed
    const uint8_t* plus10DeltaTemp;    // DEFROST_E2n_PLUS10_DELTA_TEMP, whole kelvin at +10 degrees
    const uint8_t* zeroDeltaTemp;      // DEFROST_E2n_0_DELTA_TEMP, at 0 degrees
    const uint8_t* minus10DeltaTemp;   // DEFROST_E2n_MINUS10_DELTA_TEMP, at -10 degrees
    const uint8_t* minus20DeltaTemp;   // DEFROST_E2n_MINUS20_DELTA_TEMP, at -20 degrees
    uint8_t* battery;                  // DEFROST_E2n_BATTERY: the battery phase runs
    uint8_t* request;                  // DEFROST_E2n_REQUEST
    uint8_t* fanCounter;               // DEFROST_E2n_FAN_COUNTER: cycles since the last fan phase
    uint8_t* cycle;                    // DEFROST_E2n_CYCLE: from the request to the end
    uint8_t* manualStart;              // DEFROST_E2n_MANUAL_START
    uint16_t coilOutTemp;              // SENSORS_E2n_T11_TEMP
    const uint8_t* coilOutStatus;      // SENSORS_E2n_T11_STATUS
    uint16_t coilInTemp;               // SENSORS_E2n_T12_TEMP
    const uint8_t* coilInStatus;       // SENSORS_E2n_T12_STATUS
    uint16_t t11StopTemp;              // DEFROST_E2n_T11_STOP_TEMP
    const int8_t* fanTempLimit;        // DEFROST_E2n_FAN_TEMP_LIMIT, whole degrees outdoors
    const uint8_t* fanIntervalCounter; // DEFROST_E2n_FAN_INTERVAL_COUNTER: a fan phase every n-th cycle
    uint16_t deltaT12T11;              // DEFROST_E2n_DELTA_T12_T11, computed
    const int8_t* outStartTemp;        // DEFROST_E2n_OUT_START_TEMP, whole degrees of T12
    const uint8_t* compressor;         // COMPRESSOR_E2n_E1
    AlertID condenserAlert;            // the unit's low condenser temperature
};
extern const DefrostUnit DEFROST_Unit[DEFROST_UNIT_COUNT];

// The three flags, the battery and fan phases and the cycle cleared, and the five timers stopped.
void DEFROST_Init();
// The five timers of every unit stopped.
void DEFROST_Exit();
// The three steps below, each for every unit.
void DEFROST_Run();

// Each unit's delta temperature from the outdoor temperature: its four points at +10, 0, -10 and
// -20 degrees joined by straight lines, flat beyond the ends, the 0 degrees point with the outdoor sensor
// broken.
void DEFROST_CalcDeltaTemp();
// Each unit's timers and its request; a unit does not ask while another asked before this pass.
void DEFROST_UpdateRequest();
// Each unit's cycle: started by its request, through the battery and fan phases.
void DEFROST_UpdateCycle();
