// The controller state machine: when the plant heats, makes hot water, defrosts or stops.
#pragma once

#include <cstdint>

#include "core/task.h"

extern const TaskDescriptor CONTROLLERSTATE_task;

// The plant's operating state in CONTROLLER_STATE; 8 and 11 are no states.
enum : uint8_t {
    DT_VILA_VINTER = 0,   // idle, heating season active
    DT_VILA_SOMMAR = 1,   // idle, heating season not active
    DT_RAD = 2,           // heating (and pool on the units that request it)
    DT_RAD_TIMED = 3,     // heating phase of the timed heating/hot-water alternation
    DT_VV = 4,            // hot water
    DT_VV_TIMED = 5,      // hot-water phase of the timed alternation
    DT_HANDKORNING = 6,   // manual operation
    DT_EXERCISE = 7,      // exercise run
    DT_FREEZEGUARD = 9,   // freeze guard
    DT_VV_RAD = 10,       // hot water and heating at once on different units
    DT_POOL = 12,         // pool heating only
};

// What the additional heat may serve, in TILLSKOTT_DRIFTTILLSTAND.
enum : uint8_t {
    DT_VK_VILA = 0,        // nothing
    DT_VK_RAD = 1,         // heating and pool
    DT_VK_VARMVATTEN = 2,  // hot water
};

// What each unit's compressor serves, in COMPRESSOR_E21_STATE .. COMPRESSOR_E24_STATE.
enum : uint8_t {
    COMPRESSOR_STATE_OFF = 0,
    COMPRESSOR_STATE_HEATING = 1,
    COMPRESSOR_STATE_HOT_WATER = 2,
};
