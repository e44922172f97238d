// The working-area limits that keep each compressor inside its safe envelope: a hot-gas stop of
// hot water, a hot-gas block of heating after hot water, a stop at low outdoor temperature and,
// for liquid/water real-estate units, a stop at low brine temperature, each released with a
// hysteresis and a delay. The compressors are blocked on ENVELOPE_E2n_STOP.
#pragma once

#include <cstdint>

#include "core/task.h"

// The five variants share init and exit: configurations 0, 1, 2; 3; 4, 5, 6; 7, 8; 9, 10.
extern const TaskDescriptor ENVELOPE_task_LW;
extern const TaskDescriptor ENVELOPE_task_LWFixedTemp;
extern const TaskDescriptor ENVELOPE_task_AW;
extern const TaskDescriptor ENVELOPE_task_LWRealestate;
extern const TaskDescriptor ENVELOPE_task_AWRealestate;

// Units E21..E24.
constexpr uint8_t ENVELOPE_UNIT_COUNT = 4;

// The module's state per unit, 0 after init: the hot-gas block of heating in force, the tank
// temperature taken when the hot-gas stop of hot water set, the reference temperature taken when
// the block set (outdoor, or brine in the liquid/water real-estate plants), and the valve position
// the previous block update saw.
extern uint8_t ENVELOPE_hot_gas_block[ENVELOPE_UNIT_COUNT];
extern int16_t ENVELOPE_dhw_stop_t3[ENVELOPE_UNIT_COUNT];
extern int16_t ENVELOPE_block_ref_temp[ENVELOPE_UNIT_COUNT];
extern uint8_t ENVELOPE_previous_valve[ENVELOPE_UNIT_COUNT];

// One unit; byte variables by address, 16-bit ones by ID.
struct EnvelopeUnit {
    const uint8_t* envelopeValve;          // D_VALVE_E2n_Q21: 1 hot water
    uint8_t* envelopePreviousValve;        // ENVELOPE_previous_valve[n]
    uint8_t envelopeBlockAfterDhwTimer;    // TIMER_ENVELOPE_E2n_BLOCK_AFTER_DHW
    uint8_t envelopeBlockAfterHGtimer;     // TIMER_ENVELOPE_E2n_BLOCK_AFTER_HG
    uint8_t envelopeBlockLowGT2timer;      // TIMER_ENVELOPE_E2n_BLOCK_AFTER_T2_LOW
    uint8_t envelopeBlockLowGT11timer;     // TIMER_ENVELOPE_E2n_BLOCK_AFTER_T11_LOW
    uint8_t envelopeBrineG3timer;          // TIMER_ENVELOPE_BRINE_E2n_G3
    uint8_t* envelopeHotGasBlock;          // ENVELOPE_hot_gas_block[n]
    uint8_t* envelopeStopHGDhw;            // ENVELOPE_E2n_STOP_HG_VV
    uint8_t* envelopeStopOutdoor;          // ENVELOPE_E2n_STOP_OUTDOOR
    uint8_t* envelopeStopBrine;            // ENVELOPE_E2n_STOP_BRINE
    uint8_t* envelopeStop;                 // ENVELOPE_E2n_STOP
    uint16_t envelopeGT6temp;              // SENSORS_E2n_T6_TEMP, hot gas
    uint8_t* envelopeGT6status;            // SENSORS_E2n_T6_STATUS
    uint16_t envelopeGT11temp;             // SENSORS_E2n_T11_TEMP, brine out
    uint8_t* envelopeGT11status;           // SENSORS_E2n_T11_STATUS
    int16_t* envelopeBlockRefTemp;         // ENVELOPE_block_ref_temp[n]
    int16_t* envelopeDhwStopT3;            // ENVELOPE_dhw_stop_t3[n]
    const uint8_t* envelopeStopTemp;       // ENVELOPE_E2n_STOP_TEMP, whole degrees of hot gas
    const int8_t* envelopeMinOutdoorTemp;  // ENVELOPE_E2n_MIN_OUTDOOR_TEMP, whole degrees
    int8_t* envelopeMinBrineTemp;          // COMPRESSOR_E2n_MIN_BRINE_TEMP, whole degrees
    uint16_t envelopeTankTemp;             // SENSORS_E41_T3_TEMP (E21, E23) or SENSORS_E42_T3_TEMP
};
extern const EnvelopeUnit Envelope[ENVELOPE_UNIT_COUNT];

// Every stop, block and remembered value cleared, the delays stopped and those after a low
// outdoor or brine temperature done; the two information alerts registered (or unregistered).
void ENVELOPE_Init();
void ENVELOPE_Exit();

// The run of each variant: its updates below, the release above the working area's highest
// temperature (ENVELOPE_MAX_TEMP: outdoor, or each unit's brine in the L/W real-estate plants),
// and last the units' stops.
void ENVELOPE_Run_LW();
void ENVELOPE_Run_LWFixedTemp();
void ENVELOPE_Run_AW();
void ENVELOPE_Run_LWRealestate();
void ENVELOPE_Run_AWRealestate();

// The hot-gas stop of hot water: set while the valve is in hot water and T6 reaches the stop
// temperature, released when the tank has cooled more than 5.0 K since.
void ENVELOPE_UpdateHotGasDhwStop();
// The hot-gas block of heating: set when T6 reaches the stop temperature in heating after the
// delay after hot water, released a delay after the outdoor temperature rose 2.0 K (or the brine
// temperature 4.0 K) from where it stood.
void ENVELOPE_UpdateHotGasBlockOutdoor();
void ENVELOPE_UpdateHotGasBlockBrine();
// The stop below the minimum outdoor temperature of E21 alone, or of every unit; released a delay
// after the temperature is back.
void ENVELOPE_UpdateOutdoorStop();
void ENVELOPE_UpdateOutdoorStopRealestate();
// The stop below each unit's minimum brine temperature, released when the brine has stayed more
// than 4.0 K above it for the delay and then the compressor restart time.
void ENVELOPE_UpdateBrineStop();

// The detectors of the two information alerts: some unit's hot water stopped, some unit stopped.
bool ENVELOPE_ALERT_DhwStop();
bool ENVELOPE_ALERT_HeatPumpStop();
