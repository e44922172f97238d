// The fixed-speed compressors' control: the task records and run entries of configurations
// 1..10, the blocks, and each unit's relay from the mode the controller state machine chose.
#include "control/compressor_fixed.h"

#include "control/compressor_supervision.h"
#include "control/controller_state.h"
#include "core/configuration.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"

uint8_t COMPRESSOR_FIXED_previous_phase[COMPRESSOR_UNIT_COUNT] = {COMPRESSOR_FIXED_PHASE_PRESENT,
    COMPRESSOR_FIXED_PHASE_PRESENT, COMPRESSOR_FIXED_PHASE_PRESENT, COMPRESSOR_FIXED_PHASE_PRESENT};

namespace {

constexpr uint8_t kScreedDryingWithoutCompressor = 2;  // SCREED_DRYING_HEAT_SOURCE

// What the relay decision reads of a unit beyond its COMP_Status record.
struct RelayUnit {
    const uint8_t* phase;  // phase monitor B1: a fall to 0 stops every compressor
    uint8_t* blocked;
};
const RelayUnit kRelayUnits[COMPRESSOR_UNIT_COUNT] = {
    {&variable.COMPRESSOR_E21_B1, &variable.COMPRESSOR_E21_BLOCKED},
    {&variable.COMPRESSOR_E22_B1, &variable.COMPRESSOR_E22_BLOCKED},
    {&variable.COMPRESSOR_E23_B1, &variable.COMPRESSOR_E23_BLOCKED},
    {&variable.COMPRESSOR_E24_B1, &variable.COMPRESSOR_E24_BLOCKED},
};

// The kinds of run entry.
enum RunKind : uint8_t {
    kLiquidWater = 1,
    kRealEstate = 2,
    kFixedTemperature = 4,
};

void Run(uint8_t kind)
{
    if (kind & kLiquidWater) {
        COMPRESSOR_Update_LW();
    } else {
        COMPRESSOR_Update_AW();
    }
    COMPRESSOR_UpdateStartPermission();
    if (kind & kRealEstate) {
        COMPRESSOR_FIXED_UpdateBlockedRealestate();
    } else {
        COMPRESSOR_FIXED_UpdateBlocked();
    }
    COMPRESSOR_FIXED_UpdateAlarmFlags();
    COMPRESSOR_FIXED_CheckTooManyGT8Warnings();
    if (kind & kLiquidWater) {
        COMPRESSOR_FIXED_CheckT10T11Delta();
    }
    if (kind & kFixedTemperature) {
        COMPRESSOR_FIXED_SetAlarmOnWorkingAreaStop();
    }
    COMPRESSOR_FIXED_UpdateOutputs();
}

// A latched high flow temperature blocks the unit when the additional heat does not limit it.
void BlockOnHighFlowTemperature()
{
    if (variable.ADDITIONAL_T1_T8_LIMITATION_START_TEMP != 0) {
        return;
    }
    for (uint8_t unit = 0; unit < COMPRESSOR_UNIT_COUNT; ++unit) {
        if (COMPRESSOR_FIXED_gt8_high[unit]) {
            *kRelayUnits[unit].blocked = 1;
        }
    }
}

bool AdditionalHeatOnly()
{
    return variable.ADDITIONAL_ONLY || (variable.ADDITIONAL_USER_ONLY && variable.ADDITIONAL_ALARM);
}

bool ScreedDryingWithoutCompressor()
{
    return variable.SCREED_DRYING_ACTIVATED && variable.SCREED_DRYING_HEAT_SOURCE == kScreedDryingWithoutCompressor;
}

// A heating or hot-water start; with two or more compressors one start per run of the
// staggering timer, which the start begins.
void StartStaggered(uint8_t unit, uint8_t relay_before)
{
    uint8_t& relay = *COMP_Status[unit].output;
    if (variable.COMPRESSORS_CONNECTED_COUNT < 2) {
        relay = 1;
    } else if (!TIMER_IsRunning(TIMER_HEATING_START_DELAY)) {
        relay = 1;
        if (relay_before == 0) {
            TIMER_Start(TIMER_HEATING_START_DELAY);
        }
    }
}

// The relay by the unit's mode: off, heating or hot water; other modes leave it.
void FollowMode(uint8_t unit, uint8_t relay_before)
{
    constexpr uint8_t kModeOffToo = 3;
    const uint8_t mode = *COMP_Status[unit].mode;
    if (mode == COMPRESSOR_STATE_OFF || mode == kModeOffToo) {
        *COMP_Status[unit].output = 0;
    } else if (mode == COMPRESSOR_STATE_HEATING || mode == COMPRESSOR_STATE_HOT_WATER) {
        StartStaggered(unit, relay_before);
    }
}

// Whether the phase monitor fell since the previous decision: then every compressor stops. The
// falls of a monitor held tripped on a loose wire stop none.
bool PhaseFell(uint8_t unit)
{
    return COMPRESSOR_FIXED_previous_phase[unit] && !*kRelayUnits[unit].phase && !COMPRESSOR_PhaseMonitorHeld(unit);
}

void StopEveryCompressor()
{
    for (const CompressorStatus& unit : COMP_Status) {
        *unit.output = 0;
    }
}

// The relay by the first rule that applies; false when the unit's phase fell, which stops
// every compressor.
bool DecideRelay(uint8_t unit, uint8_t relay_before)
{
    const CompressorStatus& status = COMP_Status[unit];
    uint8_t& relay = *status.output;
    if (*kRelayUnits[unit].blocked) {
        relay = 0;
    } else if (PhaseFell(unit)) {
        StopEveryCompressor();
        return false;
    } else if (AdditionalHeatOnly() || *status.compAlarm || COMPRESSOR_PhaseMonitorTripped(unit)
               || ScreedDryingWithoutCompressor()) {
        relay = 0;
    } else if (!*status.startPermission || !TIMER_IsDone(status.startDelayTimer)) {
        relay = 0;
    } else if (variable.FREEZEGUARD) {
        relay = 1;
    } else if (variable.CONTROLLER_STATE != DT_HANDKORNING) {
        FollowMode(unit, relay_before);
    }
    return true;
}

}  // namespace

const TaskDescriptor COMPRESSOR_FIXED_task_LW{COMPRESSOR_FIXED_Init_LW, COMPRESSOR_FIXED_Run_LW,
    COMPRESSOR_FIXED_Exit_LW};
const TaskDescriptor COMPRESSOR_FIXED_task_LWFixedTemp{COMPRESSOR_FIXED_Init_LW, COMPRESSOR_FIXED_Run_LWFixedTemp,
    COMPRESSOR_FIXED_Exit_LW};
const TaskDescriptor COMPRESSOR_FIXED_task_LWRealestate{COMPRESSOR_FIXED_Init_LW, COMPRESSOR_FIXED_Run_LWRealestate,
    COMPRESSOR_FIXED_Exit_LW};
const TaskDescriptor COMPRESSOR_FIXED_task_AW{COMPRESSOR_FIXED_Init_AW, COMPRESSOR_FIXED_Run_AW,
    COMPRESSOR_FIXED_Exit_AW};
const TaskDescriptor COMPRESSOR_FIXED_task_AWFixedTemp{COMPRESSOR_FIXED_Init_AW, COMPRESSOR_FIXED_Run_AWFixedTemp,
    COMPRESSOR_FIXED_Exit_AW};
const TaskDescriptor COMPRESSOR_FIXED_task_AWRealestate{COMPRESSOR_FIXED_Init_AW, COMPRESSOR_FIXED_Run_AWRealestate,
    COMPRESSOR_FIXED_Exit_AW};

void COMPRESSOR_FIXED_Run_LW() { Run(kLiquidWater); }
void COMPRESSOR_FIXED_Run_LWFixedTemp() { Run(kLiquidWater | kFixedTemperature); }
void COMPRESSOR_FIXED_Run_LWRealestate() { Run(kLiquidWater | kRealEstate); }
void COMPRESSOR_FIXED_Run_AW() { Run(0); }
void COMPRESSOR_FIXED_Run_AWFixedTemp() { Run(kFixedTemperature); }
void COMPRESSOR_FIXED_Run_AWRealestate() { Run(kRealEstate); }

void COMPRESSOR_FIXED_UpdateBlocked()
{
    COMPRESSOR_UpdateBlocked();
    BlockOnHighFlowTemperature();
}

void COMPRESSOR_FIXED_UpdateBlockedRealestate()
{
    COMPRESSOR_UpdateBlockedRealestate();
    BlockOnHighFlowTemperature();
}

void COMPRESSOR_FIXED_UpdateOutputs()
{
    COMPRESSOR_CountTrips();
    uint8_t relays_before[COMPRESSOR_UNIT_COUNT];
    for (uint8_t unit = 0; unit < COMPRESSOR_UNIT_COUNT; ++unit) {
        relays_before[unit] = *COMP_Status[unit].output;
    }
    // A phase lost on one unit stops every compressor for this decision: the units after it
    // are not started again.
    bool phase_lost = false;
    for (uint8_t unit = 0; unit < COMPRESSOR_UNIT_COUNT; ++unit) {
        if (COMPRESSOR_IsConnected(unit) && !phase_lost) {
            TIMER_SetInterval(COMP_Status[unit].startDelayTimer, variable.COMPRESSOR_START_DELAY_TIME);
            phase_lost = !DecideRelay(unit, relays_before[unit]);
        }
        COMPRESSOR_FIXED_previous_phase[unit] = *kRelayUnits[unit].phase;
    }
}
