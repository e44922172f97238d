// Additional heat: electric, external and fixed-temperature kinds. When extra heat may join the
// compressors and how much, through a signal chain with limitations and ramps, the electric
// heater boards or the two contactors, the hot-water immersion heater, an external heat source
// behind its mixing valve, and the detectors of the module's alerts.
#pragma once

#include <cstdint>

#include "control/mean_temperature.h"
#include "core/sysvar/packed_ptr.h"
#include "core/task.h"

// ---- Task records: electric 1, 4, 7, 9; external 2, 5, 8, 10; fixed temperature 3, 6. The two
// real-estate fixed-temperature records are complete but no configuration lists them.
extern const TaskDescriptor ADDITIONAL_HEAT_task_LWElectric;
extern const TaskDescriptor ADDITIONAL_HEAT_task_AWElectric;
extern const TaskDescriptor ADDITIONAL_HEAT_task_LWRealestateElectric;
extern const TaskDescriptor ADDITIONAL_HEAT_task_AWRealestateElectric;
extern const TaskDescriptor ADDITIONAL_HEAT_task_LWExternal;
extern const TaskDescriptor ADDITIONAL_HEAT_task_AWExternal;
extern const TaskDescriptor ADDITIONAL_HEAT_task_LWRealestateExternal;
extern const TaskDescriptor ADDITIONAL_HEAT_task_AWRealestateExternal;
extern const TaskDescriptor ADDITIONAL_HEAT_task_LWFixedTemp;
extern const TaskDescriptor ADDITIONAL_HEAT_task_AWFixedTemp;
extern const TaskDescriptor ADDITIONAL_HEAT_task_LWRealestateFixedTemp;
extern const TaskDescriptor ADDITIONAL_HEAT_task_AWRealestateFixedTemp;

// PID channel 1 regulates the flow temperature (every kind), channel 3 the hot-water tank of the
// fixed-temperature kind.
constexpr uint8_t ADDITIONAL_HEAT_PID_CHANNEL = 1;
constexpr uint8_t ADDITIONAL_HEAT_FIXED_TEMP_PID_CHANNEL = 3;

// The variables of one heat-pump unit E21..E24 that the module reads.
struct AdditionalHeatUnit {
    const uint8_t* compressor;         // COMPRESSOR_E2n_E1
    const uint8_t* valve;              // D_VALVE_E2n_Q21, 1 = hot water
    const uint8_t* defrost_cycle;      // DEFROST_E2n_CYCLE
    const uint8_t* heating_request;    // HEATING_E2n_REQUEST
    const uint8_t* dhw_request;        // DHW_E2n_REQUEST
    const uint8_t* dhw_user_enabled;   // DHW_E2n_USER_ENABLED
    const uint8_t* envelope_dhw_stop;  // ENVELOPE_E2n_STOP_HG_VV
    const uint8_t* compressor_blocked; // COMPRESSOR_E2n_BLOCKED
    const uint8_t* start_permission;   // COMPRESSOR_E2n_START
    const uint8_t* t8_status;          // SENSORS_E2n_T8_STATUS
    PackedPtr<const int16_t> t8_temp;  // SENSORS_E2n_T8_TEMP
    PackedPtr<const int16_t> t8_max;   // COMPRESSOR_E2n_T8_MAX_TEMP
    PackedPtr<const int16_t> dhw_start_temp;  // DHW_E2n_T3_START_TEMP
    const uint8_t* boards[4];          // the unit's base boards; null where the unit has fewer
};
constexpr uint8_t ADDITIONAL_HEAT_UNIT_COUNT = 4;
extern const AdditionalHeatUnit ADDITIONAL_HEAT_Unit[ADDITIONAL_HEAT_UNIT_COUNT];
// A base board of the unit (E22..E24) is connected; unit E21 always counts as present.
bool ADDITIONAL_HEAT_UnitConnected(uint8_t unit);

// ---- Module state (tenths of a degree for temperatures, tenths of a percent for signals).

// Debounced: a compressor runs for heating; and the raw reading before it.
extern uint8_t ADDITIONAL_HEAT_CompressorRunning;
extern uint8_t ADDITIONAL_HEAT_CompressorReading;
inline auto& ADDITIONAL_HEAT_CompressorRunningPrev = ADDITIONAL_HEAT_CompressorReading;
// Additional heat has been allowed and a demand for it still exists: the compressor that heats
// the water the additional heat warms counts as heating (COMPRESSOR_AnyRunningForHeating).
extern uint8_t ADDITIONAL_HEAT_Activated;
extern int16_t ADDITIONAL_HEAT_FlowTemp;   // what PID channel 1 regulates on
extern int16_t ADDITIONAL_HEAT_StartTemp;  // what the start timer compares the flow with
extern int16_t ADDITIONAL_HEAT_T8Max;      // the flow maximum of the limitation and the alerts
inline auto& ADDITIONAL_HEAT_T8MaxTemp = ADDITIONAL_HEAT_T8Max;
extern uint16_t ADDITIONAL_HEAT_FixedTempSignal;  // PID channel 3 x 10
extern int16_t ADDITIONAL_HEAT_FixedTempFlow;     // what PID channel 3 regulates on

// The filtered flow temperature, refreshed every ninth second; 4095 until first computed.
extern MeanTemperatureFilter ADDITIONAL_HEAT_Mean;
inline int16_t& ADDITIONAL_HEAT_MeanTemp = ADDITIONAL_HEAT_Mean.current;
inline int16_t& ADDITIONAL_HEAT_PrevMeanTemp = ADDITIONAL_HEAT_Mean.previous;
inline auto& ADDITIONAL_HEAT_MeanTempPrev = ADDITIONAL_HEAT_PrevMeanTemp;
inline float& ADDITIONAL_HEAT_MeanFilter = ADDITIONAL_HEAT_Mean.state;
inline auto& ADDITIONAL_HEAT_MeanSamples = ADDITIONAL_HEAT_Mean.samples;
inline uint8_t& ADDITIONAL_HEAT_MeanCount = ADDITIONAL_HEAT_Mean.count;
// The E21 defrost flag of the last pass, and the flow temperature when that defrost began.
extern uint8_t ADDITIONAL_HEAT_RestartDefrost;
extern int16_t ADDITIONAL_HEAT_RestartTemp;
// Additional heat runs alone because every compressor was blocked at the last pass.
extern uint8_t ADDITIONAL_HEAT_TakeoverForBlock;

// The signal chain's limitations and holds.
extern uint8_t ADDITIONAL_HEAT_T8Limited;
extern uint8_t ADDITIONAL_HEAT_EffectLimited;
extern uint8_t ADDITIONAL_HEAT_DefrostHold;
extern uint16_t ADDITIONAL_HEAT_DefrostHoldSignal;
extern uint8_t ADDITIONAL_HEAT_PrevDefrost[ADDITIONAL_HEAT_UNIT_COUNT];
extern uint16_t ADDITIONAL_HEAT_XdhwSignal;  // ramped signal of extra hot water alone

// The flow-temperature limitation's memory of the last entry into its zone; one record for the
// plain limitation and one for the limitation against the heating curve's maximum. Both keep
// their values across inits.
struct ADDITIONAL_HEAT_Limitation {
    uint8_t entry_pending;   // the next entry into the zone takes a new slope
    uint16_t slope;          // tenths of a percent per tenth of a degree
    uint16_t entry_signal;   // the signal when the zone was entered
    int16_t previous_temp;   // the higher temperature of the last pass
    uint8_t skip_once;       // the first pass below the zone after the limitation did not apply
};
extern ADDITIONAL_HEAT_Limitation ADDITIONAL_HEAT_PlainLimitation;
extern ADDITIONAL_HEAT_Limitation ADDITIONAL_HEAT_CurveMaxLimitation;

// The ramp of additional heat alone, extra hot water alone and the pool, moved by its tick.
struct ADDITIONAL_HEAT_Ramp {
    uint8_t active, up, down;
    uint8_t minutes;        // the ramp's time from 0 to 100 %
    uint16_t output;        // tenths of a percent
    uint16_t count;         // seconds since the ramp began
    uint16_t step;          // hundredths of a percent per second
    uint16_t accumulator;   // hundredths of a percent
};
extern ADDITIONAL_HEAT_Ramp ADDITIONAL_HEAT_RampGenerator;
inline uint16_t& ADDITIONAL_HEAT_RampValue = ADDITIONAL_HEAT_RampGenerator.output;

// The mixing valve: seconds driven open, the daily closing run and the calibration.
extern uint16_t ADDITIONAL_HEAT_ValvePosition;
extern uint8_t ADDITIONAL_HEAT_ValveSynchronizing;
extern uint8_t ADDITIONAL_HEAT_ValveSynchronized;
inline auto& ADDITIONAL_HEAT_ValveSyncActive = ADDITIONAL_HEAT_ValveSynchronizing;
inline auto& ADDITIONAL_HEAT_ValveSyncDone = ADDITIONAL_HEAT_ValveSynchronized;
extern uint16_t ADDITIONAL_HEAT_CalibrationSignal;
// Seconds a fixed-temperature plant's valve still runs closed from the start of its task: the count
// starts at 0 wherever the valve stands (after a power cut, say), and a valve regulated on the flow
// sensor would hide the difference until nothing measures the flow.
extern uint16_t ADDITIONAL_HEAT_ValveClosingRun;
// A fixed-temperature plant's valve at the flow sensor's last whole reading: where it stood (seconds
// driven open) and the accumulator's temperature then.
struct ADDITIONAL_HEAT_ValveReading {
    uint16_t position;
    int16_t tank;
    bool tank_read;  // the accumulator's sensor read whole: `tank` is its reading, not a stale one
};
extern ADDITIONAL_HEAT_ValveReading ADDITIONAL_HEAT_ValveLastMeasured;
// The valve at `position` with the accumulator as its sensor reads now.
ADDITIONAL_HEAT_ValveReading ADDITIONAL_HEAT_ValveReadingNow(uint16_t position);

// The highest-temperature warnings stay quiet after extra hot water until T8 has fallen.
extern uint8_t ADDITIONAL_HEAT_XdhwSuppression;
inline auto& ADDITIONAL_HEAT_HighT8Suppressed = ADDITIONAL_HEAT_XdhwSuppression;

// ---- Task entries and their run sequences (run_sequence.cpp).

void ADDITIONAL_HEAT_Init_Electric();
void ADDITIONAL_HEAT_Init_External();
void ADDITIONAL_HEAT_Init_FixedTemp();
void ADDITIONAL_HEAT_Exit_Electric();
void ADDITIONAL_HEAT_Exit_External();
void ADDITIONAL_HEAT_Exit_FixedTemp();
void ADDITIONAL_HEAT_Run_LWElectric();
void ADDITIONAL_HEAT_Run_AWElectric();
void ADDITIONAL_HEAT_Run_LWRealestateElectric();
void ADDITIONAL_HEAT_Run_AWRealestateElectric();
void ADDITIONAL_HEAT_Run_LWExternal();
void ADDITIONAL_HEAT_Run_AWExternal();
void ADDITIONAL_HEAT_Run_LWRealestateExternal();
void ADDITIONAL_HEAT_Run_AWRealestateExternal();
void ADDITIONAL_HEAT_Run_LWFixedTemp();
void ADDITIONAL_HEAT_Run_AWFixedTemp();
void ADDITIONAL_HEAT_Run_LWRealestateFixedTemp();
void ADDITIONAL_HEAT_Run_AWRealestateFixedTemp();
// A fixed-temperature plant's mixing valve stands wide open and the flow, by its sensor's own
// reading, is still short of its setpoint: the accumulator is colder than the floor needs.
bool ADDITIONAL_HEAT_AccumulatorFallsShort();

void ADDITIONAL_HEAT_InitCommon();
void ADDITIONAL_HEAT_ExitCommon();
// The common step of every run: compressor debounce, phase currents, timer intervals, ramp
// mode, blocks, the activated flag and the flow maximum.
void ADDITIONAL_HEAT_RunCommon();
// Inputs of the electric kind and its two relay outputs.
void ADDITIONAL_HEAT_PrepareRun();
void ADDITIONAL_HEAT_SelectT8Max();
void ADDITIONAL_HEAT_ManualOperation();
// A power-guard phase current in tenths of an ampere from its raw count and its correction
// (tenths of an ampere).
uint16_t ADDITIONAL_HEAT_ConvertPhaseCurrent(uint16_t raw, int8_t correction);

// ---- Start timer, allowance and blocking (allowance.cpp).

void ADDITIONAL_HEAT_MeanTemperatureTick();
void ADDITIONAL_HEAT_CheckE10T2Block();
void ADDITIONAL_HEAT_CheckTimeProgramBlock();
void ADDITIONAL_HEAT_UpdateBlocked();
void ADDITIONAL_HEAT_UpdateAlarm();
void ADDITIONAL_HEAT_TimerControl();
void ADDITIONAL_HEAT_UpdateAllow();
void ADDITIONAL_HEAT_UpdateAllowExternal();
void ADDITIONAL_HEAT_UpdateOnly();
void ADDITIONAL_HEAT_UpdateOnly_Realestate();
void ADDITIONAL_HEAT_UpdateOnlyExternal();
void ADDITIONAL_HEAT_UpdateOnlyExternal_Realestate();
void ADDITIONAL_HEAT_UpdateRestartBlock();

// ---- Signal chain, limitations and ramps (signal_chain.cpp).

void ADDITIONAL_HEAT_CalcSignalPID();
void ADDITIONAL_HEAT_CalcSignalNormal();
void ADDITIONAL_HEAT_CalcSignalXDHW();
void ADDITIONAL_HEAT_SelectSignal();
void ADDITIONAL_HEAT_LimitDuringDefrost();
// The limitation of the signal as the higher of two temperatures approaches a maximum; the two
// settings are the raw tenths of ADDITIONAL_T1_T8_LIMITATION_MAX_TEMP and _START_TEMP.
void ADDITIONAL_HEAT_LimitSignal(int16_t temp_a, int16_t temp_b, int16_t maximum, uint8_t max_temp_setting,
                                 uint8_t start_temp_setting);
void ADDITIONAL_HEAT_LimitSignalCurveMax(int16_t temp_a, int16_t temp_b, uint8_t max_temp_setting,
                                         uint8_t start_temp_setting);
void ADDITIONAL_HEAT_LimitSignalDHW();
void ADDITIONAL_HEAT_RampOnlyAndPool();
void ADDITIONAL_HEAT_RampTick();
// The power a limit setting allows, in tenths of a percent of the full power; none without a
// full power.
uint16_t ADDITIONAL_HEAT_EffectLimit(uint16_t power);

// ---- Electric stages, contactors and the immersion heater (stages.cpp).

void ADDITIONAL_HEAT_CountElectricBoards();
void ADDITIONAL_HEAT_DistributeElectric();
// The fixed-temperature kind's contactors stand open while the accumulator is hotter than any
// charge asks for, until it has cooled well below that.
extern uint8_t ADDITIONAL_HEAT_AccumulatorTooHot;
void ADDITIONAL_HEAT_ControlContactors();
void ADDITIONAL_HEAT_ControlDHW();
void ADDITIONAL_HEAT_ControlDHW_Realestate();

// ---- External heat source and mixing valve (external.cpp).

void ADDITIONAL_HEAT_ControlExternal();
void ADDITIONAL_HEAT_SynchronizeValve();
void ADDITIONAL_HEAT_ValveTick();
void ADDITIONAL_HEAT_DriveValve(uint16_t signal);

// ---- Alerts and their detectors (detectors.cpp).

// The common init registers the hot-water heater's overheat alert (179) and the four T8
// shut-downs; the common exit unregisters the shut-downs only, and each kind's exit the overheat
// alert, so that no detector outlives its configuration.
void ADDITIONAL_HEAT_RegisterCommonAlerts();
void ADDITIONAL_HEAT_UnregisterCommonAlerts();
void ADDITIONAL_HEAT_UnregisterOverheatAlert();
// The heater-board faults and highest-temperature warnings of the electric and fixed-temperature
// kinds; the exit also switches the heater boards' stages off.
void ADDITIONAL_HEAT_InitElectricAlerts();
void ADDITIONAL_HEAT_ExitElectricAlerts();
// The external heat source's fault (117) and its highest-temperature warning (115).
void ADDITIONAL_HEAT_RegisterExternalAlerts();
void ADDITIONAL_HEAT_UnregisterExternalAlerts();

bool ADDITIONAL_HEAT_DetectElHeaterError();
bool ADDITIONAL_HEAT_DetectElHeaterError_2();
bool ADDITIONAL_HEAT_DetectElHeaterError_3();
bool ADDITIONAL_HEAT_DetectElHeaterError_4();
bool ADDITIONAL_HEAT_DetectHighT8();
bool ADDITIONAL_HEAT_DetectHighT8_2();
bool ADDITIONAL_HEAT_DetectHighT8_3();
bool ADDITIONAL_HEAT_DetectHighT8_4();
bool ADDITIONAL_HEAT_DetectHighT8External();
// Where the external kind's highest-temperature warning judges the flow E11.T1 (tenths of a
// degree): the lower end of the limitation's zone below the lower of the heating curve's maximum
// and the flow maximum.
int32_t ADDITIONAL_HEAT_FlowWarningLimit();
bool ADDITIONAL_HEAT_DetectT8Shutdown();
bool ADDITIONAL_HEAT_DetectT8Shutdown_2();
bool ADDITIONAL_HEAT_DetectT8Shutdown_3();
bool ADDITIONAL_HEAT_DetectT8Shutdown_4();
bool ADDITIONAL_HEAT_DetectExternalHeatError();
bool ADDITIONAL_HEAT_DetectElVVBError();
