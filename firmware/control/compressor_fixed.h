// The fixed-speed compressors of configurations 1..10: start, stop, staggering and their
// supervision (alarm flags, high flow temperature, temperature spreads, too many warnings).
#pragma once

#include <cstdint>

#include "control/compressor.h"
#include "core/task.h"

extern const TaskDescriptor COMPRESSOR_FIXED_task_LW;
extern const TaskDescriptor COMPRESSOR_FIXED_task_LWFixedTemp;
extern const TaskDescriptor COMPRESSOR_FIXED_task_LWRealestate;
extern const TaskDescriptor COMPRESSOR_FIXED_task_AW;
extern const TaskDescriptor COMPRESSOR_FIXED_task_AWFixedTemp;
extern const TaskDescriptor COMPRESSOR_FIXED_task_AWRealestate;

// The supervision's init with the alerts of the fixed-speed units, of the liquid/water units
// (collector spread, collector pump cut-out, groundwater) or of the air/water units (fan
// cut-out); the exits undo them and switch every compressor off.
void COMPRESSOR_FIXED_InitCommon();
void COMPRESSOR_FIXED_Init_LW();
void COMPRESSOR_FIXED_Init_AW();
void COMPRESSOR_FIXED_ExitCommon();
void COMPRESSOR_FIXED_Exit_LW();
void COMPRESSOR_FIXED_Exit_AW();

// The run entries: update, start permission, blocks, alarm flags, warning count, the collector
// spread (liquid/water), the working-area hot-water stop (fixed temperature), the relays.
void COMPRESSOR_FIXED_Run_LW();
void COMPRESSOR_FIXED_Run_LWFixedTemp();
void COMPRESSOR_FIXED_Run_LWRealestate();
void COMPRESSOR_FIXED_Run_AW();
void COMPRESSOR_FIXED_Run_AWFixedTemp();
void COMPRESSOR_FIXED_Run_AWRealestate();

// The blocks, and a latched high flow temperature blocks too while no flow limitation of the
// additional heat takes care of it.
void COMPRESSOR_FIXED_UpdateBlocked();
void COMPRESSOR_FIXED_UpdateBlockedRealestate();
// Each connected unit's relay from its mode, after blocks, phase monitor, alarms, start
// permission and delay; with two or more compressors one start per run of the staggering timer.
void COMPRESSOR_FIXED_UpdateOutputs();
// Each connected unit's T8-T9 spread, then its compressor alarm flag.
void COMPRESSOR_FIXED_UpdateAlarmFlags();
// The too-many alert of each connected unit whose high flow temperature alert has just risen
// with as many of its warnings in the last day as allowed.
void COMPRESSOR_FIXED_CheckTooManyGT8Warnings();
// The collector spread T10-T11 of each connected unit (liquid/water).
void COMPRESSOR_FIXED_CheckT10T11Delta();
// The fixed-temperature units stop while the working area stops hot water.
void COMPRESSOR_FIXED_SetAlarmOnWorkingAreaStop();

// The spread supervisions of E21 (then E22.._4): T8-T9 heat carrier, T10-T11 collector.
void COMPRESSOR_FIXED_T8T9Delta();
void COMPRESSOR_FIXED_T8T9Delta_2();
void COMPRESSOR_FIXED_T8T9Delta_3();
void COMPRESSOR_FIXED_T8T9Delta_4();
void COMPRESSOR_FIXED_T10T11Delta();
void COMPRESSOR_FIXED_T10T11Delta_2();
void COMPRESSOR_FIXED_T10T11Delta_3();
void COMPRESSOR_FIXED_T10T11Delta_4();
// The high flow temperature state of E21 (then E22.._4), updated by its detector.
void COMPRESSOR_FIXED_UpdateGT8High();
void COMPRESSOR_FIXED_UpdateGT8High_2();
void COMPRESSOR_FIXED_UpdateGT8High_3();
void COMPRESSOR_FIXED_UpdateGT8High_4();

// Detectors: motor cut-outs 1 and 2, high flow temperature, groundwater. Those of E22..E24
// are false while the unit is not connected.
bool COMPRESSOR_FIXED_ALERT_MB1();
bool COMPRESSOR_FIXED_ALERT_MB1_2();
bool COMPRESSOR_FIXED_ALERT_MB1_3();
bool COMPRESSOR_FIXED_ALERT_MB1_4();
bool COMPRESSOR_FIXED_ALERT_MB2();
bool COMPRESSOR_FIXED_ALERT_MB2_2();
bool COMPRESSOR_FIXED_ALERT_MB2_3();
bool COMPRESSOR_FIXED_ALERT_MB2_4();
bool COMPRESSOR_FIXED_ALERT_GT8High();
bool COMPRESSOR_FIXED_ALERT_GT8_2_High();
bool COMPRESSOR_FIXED_ALERT_GT8_3_High();
bool COMPRESSOR_FIXED_ALERT_GT8_4_High();
bool COMPRESSOR_FIXED_ALERT_Groundwater();

// Module memory, per unit.
// The phase monitor at the end of the previous relay decision (1 at start).
extern uint8_t COMPRESSOR_FIXED_previous_phase[COMPRESSOR_UNIT_COUNT];
constexpr uint8_t COMPRESSOR_FIXED_PHASE_PRESENT = 1;
// The high flow temperature state, the hold after extra hot water (both cleared by the init)
// and the T9 remembered when the state latched.
extern uint8_t COMPRESSOR_FIXED_gt8_high[COMPRESSOR_UNIT_COUNT];
extern uint8_t COMPRESSOR_FIXED_gt8_hold[COMPRESSOR_UNIT_COUNT];
extern int16_t COMPRESSOR_FIXED_gt8_t9[COMPRESSOR_UNIT_COUNT];
// Whether the high flow temperature alert was active at the last warning count, and whether
// the count at its rise reached the limit; no init clears them.
extern uint8_t COMPRESSOR_FIXED_gt8_alert_seen[COMPRESSOR_UNIT_COUNT];
extern uint8_t COMPRESSOR_FIXED_too_many_gt8[COMPRESSOR_UNIT_COUNT];
// What the spread supervisions saw at their last call; no init clears them.
extern uint8_t COMPRESSOR_FIXED_t8t9_previous_output[COMPRESSOR_UNIT_COUNT];
extern uint8_t COMPRESSOR_FIXED_t8t9_previous_valve[COMPRESSOR_UNIT_COUNT];
extern uint8_t COMPRESSOR_FIXED_t8t9_previous_defrost[COMPRESSOR_UNIT_COUNT];
extern uint8_t COMPRESSOR_FIXED_t10t11_previous_output[COMPRESSOR_UNIT_COUNT];
