// The crankcase heaters E111 of the air/water units: each keeps its idle compressor warm while it
// is cold outdoors.
#pragma once

#include <cstdint>

#include "core/task.h"

// Configurations 4, 5, 6, 9 and 10; no init entry.
extern const TaskDescriptor CRANKCASE_HEATER_task;

struct CrankcaseHeaterUnit {
    uint8_t* heater;            // CRANKCASE_HEATER_E2n_E111
    const uint8_t* compressor;  // COMPRESSOR_E2n_E1
};

// Units E21..E24, with a compressor board or not.
constexpr uint8_t CRANKCASE_HEATER_UNIT_COUNT = 4;
extern const CrankcaseHeaterUnit CRANKCASE_HEATER_Unit[CRANKCASE_HEATER_UNIT_COUNT];

// Below the block temperature each heater is on while its compressor is off; at or above it
// every heater is off. Manual operation leaves the heaters as set by hand.
void CRANKCASE_HEATER_Run();
// Every heater off.
void CRANKCASE_HEATER_Exit();
