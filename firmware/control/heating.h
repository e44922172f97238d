// Heating demand: the supply setpoint from the heating curve, a fixed temperature or an external
// 0..10 V signal, with the room influence and its limits; the start and stop temperatures around
// it; the heating requests of units E21..E24; and the degree-minute integral of the modulated unit.
#pragma once

#include <cstdint>

#include "core/curve.h"
#include "core/task.h"

// Configurations 1-6, 0 (modulated) and 7-10 (real estate, up to four units).
extern const TaskDescriptor HEATING_task;
extern const TaskDescriptor HEATING_task_Modulated;
extern const TaskDescriptor HEATING_task_Realestate;

// The heating curve, rebuilt from the HEATING_CURVE_*_LOCAL settings by every setpoint
// computation that uses it: up to twelve points 5.0 K apart, the warmest at +20.0 degrees.
constexpr uint8_t HEATING_CURVE_POINT_COUNT = 12;
extern curve_point HEATING_curve_points[HEATING_CURVE_POINT_COUNT];
extern curve_struct HEATING_curve;

// The part of the degree-minute integral below one tenth, carried from sample to sample; no
// init or exit clears it.
extern float HEATING_degree_minute_fraction;
// The flow counts as the exercise run's from its start until it has come back under the
// high-flow limit, within an hour of the run's last minute: the run's hot water is still in the
// pipes as it ends, and a run begun late in its hour ends in the next.
struct ExerciseFlow {
    bool counts;
    uint16_t last_run_minute;  // of the day
};
extern ExerciseFlow HEATING_exercise_flow;

void HEATING_Init();
void HEATING_Run();
void HEATING_Exit();
void HEATING_Run_Realestate();
void HEATING_Init_Modulated();
void HEATING_Run_Modulated();
void HEATING_Exit_Modulated();

// The heating alerts (high flow temperature with its detector, curve too high, high difference
// in circuit E11, external setpoint lost) and the T1 difference alarm timers.
void HEATING_RegisterAlarms();
void HEATING_UnregisterAlarms();

void HEATING_UpdateCurve();
// HEATING_CURVE_VALUE and HEATING_SETPOINT; reads no flow temperature.
void HEATING_CalcSetpoint();
// Start and stop temperatures of the four units, half the hysteresis band either side of the
// setpoint; the plain variant clears the priorities of E22..E24, the real-estate one sets them.
void HEATING_CalcStartStopTemps();
void HEATING_CalcStartStopTemps_Realestate();
// E21's direct start and stop limits of the modulated unit.
void HEATING_CalcDirectStartStop();

// Detector of the high flow temperature alert.
bool HEATING_ALARM_HighOutletTemperature();
