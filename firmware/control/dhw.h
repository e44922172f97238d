// Hot water: start and stop temperatures, extra hot water, week programs, anode and blocking.
#pragma once

#include <array>
#include <cstdint>

#include "core/task.h"
#include "core/weekprogram.h"

// Configurations 0..6, and the real-estate configurations 7..10 with the mixing valve Q40.
extern const TaskDescriptor DHW_task;
extern const TaskDescriptor DHW_task_Realestate;

// The variables of one heat-pump unit's hot water, by ID; the computed ones are written here.
struct DhwUnit {
    uint16_t t3_temp;                 // the unit's tank: E41.T3, or E42.T3 for E22 and E24
    uint16_t t3_start_temp;           // computed
    uint16_t t3_stop_temp;            // computed: start + 0.5 K
    uint16_t t3_start_max_temp;
    uint16_t t3_economy_start_temp;
    uint16_t t3_comfort_start_temp;
    uint16_t t8_temp;
    uint16_t t8_status;
    uint16_t t9_temp;
    uint16_t t8_stop_temp;            // computed
    uint16_t t9_stop_temp;
    uint16_t compressor_t8_max_temp;
    uint16_t t8_stop_max_temp;
    uint16_t t8_economy_stop_temp;
    uint16_t t8_comfort_stop_temp;
    uint16_t request;
    uint16_t user_enabled;
};

constexpr uint8_t DHW_UNIT_COUNT = 4;
// Units E21..E24.
extern const DhwUnit DHW_Unit[DHW_UNIT_COUNT];
// The hot-water week programs 1 and 2 that DHW_TIMEPROGRAM chooses, Monday first.
extern const std::array<timeprogram_ref, TIMEPROGRAM_DAYS> DHW_week_programs[2];

// XDHW_TIME as the last extra-hot-water update left it: a change starts the boost anew.
extern uint8_t DHW_previous_xdhw_time;
// The peak-failure detector's last answer, and whether it has answered for this failure.
extern uint8_t DHW_peak_failure_result;
extern uint8_t DHW_peak_failure_seen;
// The low hot-water flow temperature has lasted its delay.
extern uint8_t DHW_low_flow_latch;
// When the week-program window whose warm keeping was completed opened, in seconds since
// 2000 (DHW_NO_WINDOW for none): that window starts no second cycle, even when the clock is
// set back into it.
constexpr uint32_t DHW_NO_WINDOW = 0xFFFFFFFF;
extern uint32_t DHW_completed_window;

void DHW_Init();
void DHW_Exit();
void DHW_Init_Realestate();
void DHW_Exit_Realestate();
void DHW_Run_Realestate();

// One turn of configurations 0..6: E22 is a second stage behind E21.
void DHW_Update();
inline auto& DHW_Run = DHW_Update;
// One turn of configurations 7..10: every unit on its own.
void DHW_Update_Realestate();

// DHW_BLOCKED from the external input, the time program and a holiday.
void DHW_UpdateBlocked();
// DHW_TIMECONTROLLED from DHW_TIMEPROGRAM_MODE and the chosen week program.
void DHW_UpdateTimeProgram();
// The unit's start, stop and T8 stop temperatures for economy (1) or comfort (0).
void DHW_CalcStartStopTemps(uint8_t unit, uint8_t economy);
// The unit's request: on at or below its start, off once T3 is 0.5 K above it and a flow or
// return limit is reached.
void DHW_UpdateRequest(uint8_t unit);
// XDHW_REQUEST from the timed boost XDHW_TIME and the week program.
void DHW_UpdateExtraHotWater();
// XDHW_WEEKPROGRAM_REQUEST and XDHW_WEEKPROGRAM_FAILED: the weekly peak heating with its
// warm keeping.
void DHW_UpdateXdhwWeekProgram();
// Extra hot water is on: the boost runs or the week program asks.
bool DHW_IsXdhwActive();
// Keeps each unit's hot-water limits below what its compressor's flow maximum allows.
void DHW_LimitSettings();
// The mixing valve Q40 from PID channel 4 (real estate).
void DHW_RegulateQ40();

// Detectors of the peak failure (78), the protective anode (121) and the low hot-water flow
// temperature (285).
bool DHW_PeakFailureDetector();
bool DHW_ElectricAnodeDetector();
bool DHW_LowFlowTemperatureDetector();
