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

// Which units may heat (the heating circuit or the pool) and which may make hot water: bit 0..3
// for E21..E24. The states rebuild them; neither init nor exit clears them.
extern uint8_t CONTROLLERSTATE_BITMASK_VP_HEATING_ALLOW;
extern uint8_t CONTROLLERSTATE_BITMASK_VP_DHW_ALLOW;
// Set when a turn ended after its seventeenth evaluation without a stable state; a turn that
// ends stable clears it. While it is set, a turn that overruns again reports every further
// evaluation to the assertion hook.
extern uint8_t CONTROLLERSTATE_overrun;

// A turn that needs this many evaluations has overrun; whatever happens, it ends after the cap.
constexpr uint8_t CONTROLLERSTATE_OVERRUN_EVALUATION = 17;
constexpr uint8_t CONTROLLERSTATE_EVALUATION_CAP = 64;

// What the state machine reads of one unit; E21 has no heating priority (null).
struct ControllerStateUnit {
    uint8_t restartTimer;  // while it runs the unit is not ready for a mode
    uint8_t* alarm;
    uint8_t* mode;
    uint8_t* defrosting;
    uint8_t* heatingPriority;
    uint8_t* hotGasStop;
    uint8_t* xdhwRequest;
};
constexpr uint8_t CONTROLLERSTATE_UNIT_COUNT = 4;
extern const ControllerStateUnit CONTROLLERSTATE_Unit[CONTROLLERSTATE_UNIT_COUNT];

// A request variable of one unit, by ID, and the unit mask it stands for. Four groups of four,
// E21..E24 each: heating, pool and hot-water requests, then the heating requests again as the
// units' own bits. The hot-water masks are stages: a unit's request engages it and every unit
// before it (E23's 0x07 engages E21, E22 and E23).
struct ControllerStateRequest {
    uint16_t id;
    uint8_t mask;
};
extern const ControllerStateRequest CONTROLLERSTATE_Request[4 * CONTROLLERSTATE_UNIT_COUNT];

// Presets the alternation timers and starts idle in winter.
void CONTROLLERSTATE_Init();
// One turn: the state's rule evaluated until the state holds, under the freeze guard and
// manual operation that override every state; the units' modes then follow the masks it settled.
void CONTROLLERSTATE_Run();
// Stops the alternation timers.
void CONTROLLERSTATE_Exit();
// Every unit's compressor mode for the state (none in manual operation and the exercise run).
void CONTROLLERSTATE_SetOutputs(uint8_t state);
