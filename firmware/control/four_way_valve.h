// The four-way valves Q31 of the air/water units: each reverses its unit's refrigerant circuit
// while the unit defrosts, and an alarm tells a valve stuck reversed while the unit heats.
#pragma once

#include <cstdint>

#include "core/alert/alert.h"
#include "core/task.h"

// Configurations 4, 5, 6, 9 and 10.
extern const TaskDescriptor FOURWAYVALVE_task;

// One unit; byte variables by address, 16-bit ones by ID.
struct FourWayValveUnit {
    uint8_t* valve;                // FOURWAY_VALVE_E2n_Q31
    const uint8_t* defrostCycle;   // DEFROST_E2n_CYCLE
    const uint8_t* compressor;     // COMPRESSOR_E2n_E1
    AlertID condenserAlert;        // the unit's low condenser temperature
    uint16_t flowTemp;             // SENSORS_E2n_T8_TEMP
    const uint8_t* flowStatus;     // SENSORS_E2n_T8_STATUS
    uint16_t returnTemp;           // SENSORS_E2n_T9_TEMP
    const uint8_t* returnStatus;   // SENSORS_E2n_T9_STATUS
};

// Units E21..E24.
constexpr uint8_t FOURWAYVALVE_UNIT_COUNT = 4;
extern const FourWayValveUnit FOURWAYVALVE_Unit[FOURWAYVALVE_UNIT_COUNT];

// Every valve to heating, and the valve alarms registered (or unregistered).
void FOURWAYVALVE_Init();
void FOURWAYVALVE_Exit();
// Each valve reversed while its unit defrosts and its condenser is not too cold; every valve to
// heating in the exercise run; manual operation leaves the valves as set by hand.
void FOURWAYVALVE_Run();

// The alarm detectors of E21..E24: the unit's compressor heats, it does not defrost, and its
// flow temperature T8 is below its return temperature T9, both readings valid.
bool FOURWAYVALVE_1A_ALARM_T8T9_DELTA();
bool FOURWAYVALVE_1A_ALARM_T8T9_DELTA_2();
bool FOURWAYVALVE_1A_ALARM_T8T9_DELTA_3();
bool FOURWAYVALVE_1A_ALARM_T8T9_DELTA_4();
