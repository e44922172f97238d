// The heating cables of the air/water units: each keeps its unit's condensate drain free of ice,
// on while the unit defrosts in cold weather and for a set time afterwards.
#pragma once

#include <cstdint>

#include "core/task.h"

// Configurations 4, 5, 6, 9 and 10; init and exit are the same reset.
extern const TaskDescriptor HEATING_CABLE_task;

struct HeatingCableUnit {
    uint8_t* output;               // HEATING_CABLE_E2n_E112
    uint8_t timer;                 // TIMER_HEATING_CABLE_E2n, the cable's run-on
    const uint8_t* defrost_cycle;  // DEFROST_E2n_CYCLE
    const uint8_t* defrost_fan;    // DEFROST_E2n_FAN
};

// Units E21..E24.
constexpr uint8_t HEATING_CABLE_UNIT_COUNT = 4;
extern const HeatingCableUnit HEATING_CABLE_Unit[HEATING_CABLE_UNIT_COUNT];

// Every cable off and its run-on stopped.
void HEATING_CABLE_Reset();
void HEATING_CABLE_Run();
