// The single-unit state machine of the modulated configuration: idle in winter or summer,
// heating, hot water, the timed alternation between the two, manual operation and exercise run,
// with unit E21's compressor mode and the operating mode of the electric additional heat.
#include "control/controller_state_modulated.h"

#include <iterator>

#include "control/additional_heat_modulated.h"
#include "control/controller_state.h"
#include "core/common.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"
#include "hal/hal.h"

namespace {

void GoTo(uint8_t state) { variable.CONTROLLER_STATE = state; }

// Screed drying ends hot water, as in the other configurations: the diverting valve stands at
// heating for it, and a charge would heat the new floor until the tank, which it never reaches,
// was warm.
bool ScreedDrying() { return variable.SCREED_DRYING_ACTIVATED != 0; }
bool ExtraHotWater() { return !ScreedDrying() && (variable.XDHW_E21_COMPRESSOR_REQUEST || variable.XDHW_REQUEST); }
bool HotWaterRequested() { return !ScreedDrying() && variable.DHW_E21_REQUEST; }
bool HotWaterDemand() { return HotWaterRequested() || ExtraHotWater(); }
bool HeatingRequested() { return variable.HEATING_E21_REQUEST != 0; }

// The compressor may take a mode once its restart time is over and it has no alarm.
// A blocked unit is not ready either: it stops as the fixed-speed units do.
bool Ready()
{
    return !TIMER_IsRunning(TIMER_COMPRESSOR_E21_START) && !variable.COMPRESSOR_E21_ALARM
        && !variable.COMPRESSOR_E21_BLOCKED;
}

void StartIfIdle(uint8_t timer)
{
    if (TIMER_IsIdle(timer)) {
        TIMER_Start(timer);
    }
}

void StopAlternation()
{
    TIMER_Stop(TIMER_DHW_MAX);
    TIMER_Stop(TIMER_HEATING_MAX);
}

// ---- Outputs of the states.

void IdleOutputs()
{
    variable.COMPRESSOR_E21_STATE = COMPRESSOR_STATE_OFF;
    variable.TILLSKOTT_DRIFTTILLSTAND = ADDITIONAL_HEAT_MODULATED_MODE_OFF;
}

// In the heating states the heater follows the PID channel when it heats alone or in alarm mode.
void HeatingOutputs()
{
    variable.COMPRESSOR_E21_STATE = Ready() ? COMPRESSOR_STATE_HEATING : COMPRESSOR_STATE_OFF;
    const bool heater = variable.ADDITIONAL_ONLY || variable.ALARM_MODE_REQUEST;
    variable.TILLSKOTT_DRIFTTILLSTAND = heater ? ADDITIONAL_HEAT_MODULATED_MODE_PID : ADDITIONAL_HEAT_MODULATED_MODE_OFF;
}

// In the hot-water states the heater ramps up when it makes the water alone, in alarm mode or for
// extra hot water.
void HotWaterOutputs()
{
    variable.COMPRESSOR_E21_STATE = Ready() ? COMPRESSOR_STATE_HOT_WATER : COMPRESSOR_STATE_OFF;
    const bool heater = variable.ALARM_MODE_REQUEST || variable.ADDITIONAL_ONLY || ExtraHotWater();
    variable.TILLSKOTT_DRIFTTILLSTAND
        = heater ? ADDITIONAL_HEAT_MODULATED_MODE_RAMP : ADDITIONAL_HEAT_MODULATED_MODE_OFF;
}

// ---- The states: outputs, then the first transition that applies.

// An exercise run starts only with the compressor standing still.
bool ExerciseCanStart() { return variable.EXERCISE_REQUEST && variable.COMPRESSOR_REAL_FREQUENCY == 0; }

void IdleWinter()
{
    IdleOutputs();
    if (variable.MAN_OP) {
        GoTo(DT_HANDKORNING);
    } else if (ExerciseCanStart()) {
        GoTo(DT_EXERCISE);
    } else if (!variable.HEATING_SEASON_ACTIVE) {
        GoTo(DT_VILA_SOMMAR);
    } else if (HotWaterDemand()) {
        GoTo(DT_VV);
    } else if (HeatingRequested()) {
        GoTo(DT_RAD);
    }
}

void IdleSummer()
{
    IdleOutputs();
    if (variable.MAN_OP) {
        GoTo(DT_HANDKORNING);
    } else if (ExerciseCanStart()) {
        GoTo(DT_EXERCISE);
    } else if (variable.HEATING_SEASON_ACTIVE) {
        GoTo(DT_VILA_VINTER);
    } else if (HotWaterDemand()) {
        GoTo(DT_VV);
    }
}

void Heating()
{
    const bool was_heating = variable.COMPRESSOR_E21_STATE == COMPRESSOR_STATE_HEATING;
    HeatingOutputs();
    if (variable.COMPRESSOR_E21_STATE == COMPRESSOR_STATE_HEATING && !was_heating) {
        TIMER_Start(TIMER_HEATING_REQUEST_DEACTIVATION_BLOCK);
    }
    if (variable.MAN_OP) {
        GoTo(DT_HANDKORNING);
    } else if (ExtraHotWater()) {
        GoTo(DT_VV);
    } else if (!HeatingRequested()) {
        GoTo(DT_VILA_VINTER);
    } else if (HotWaterRequested()) {
        GoTo(DT_VV_TIMED);
    }
}

void HeatingTimed()
{
    HeatingOutputs();
    StartIfIdle(TIMER_HEATING_MAX);
    if (variable.MAN_OP) {
        GoTo(DT_HANDKORNING);
    } else if (!HeatingRequested() || ExtraHotWater()) {
        StopAlternation();
        GoTo(DT_VV);
    } else if (TIMER_IsDone(TIMER_HEATING_MAX)) {
        TIMER_Reset(TIMER_HEATING_MAX);
        GoTo(DT_VV_TIMED);
    }
}

void HotWater()
{
    HotWaterOutputs();
    if (variable.MAN_OP) {
        GoTo(DT_HANDKORNING);
    } else if (HeatingRequested() && !ExtraHotWater()) {
        GoTo(DT_VV_TIMED);
    } else if (!HotWaterDemand()) {
        GoTo(DT_VILA_SOMMAR);
    }
}

// Each change from hot water to heating starts the heating-request block.
void HotWaterTimed()
{
    HotWaterOutputs();
    if (variable.COMPRESSOR_E21_STATE != COMPRESSOR_STATE_OFF) {
        StartIfIdle(TIMER_DHW_MAX);
    }
    if (variable.MAN_OP) {
        GoTo(DT_HANDKORNING);
    } else if (!HotWaterDemand()) {
        StopAlternation();
        TIMER_Start(TIMER_DHW_TO_HEATING);
        GoTo(DT_RAD);
    } else if (TIMER_IsDone(TIMER_DHW_MAX)) {
        TIMER_Start(TIMER_DHW_TO_HEATING);
        TIMER_Reset(TIMER_DHW_MAX);
        GoTo(DT_RAD_TIMED);
    }
}

// Manual operation and the exercise run last while their request does.
void IdleOnceCleared(uint8_t request)
{
    if (!request) {
        GoTo(DT_VILA_VINTER);
    }
}
void ManualOperation() { IdleOnceCleared(variable.MAN_OP); }
void Exercise() { IdleOnceCleared(variable.EXERCISE_REQUEST); }

// A value that names no state of this machine.
void NoState() { GoTo(DT_VILA_VINTER); }

using StateStep = void (*)();
constexpr StateStep kSteps[] = {IdleWinter, IdleSummer, Heating, HeatingTimed, HotWater, HotWaterTimed,
    ManualOperation, Exercise};

void Evaluate()
{
    const uint8_t state = variable.CONTROLLER_STATE;
    (state < std::size(kSteps) ? kSteps[state] : NoState)();
}

void PresetTimers()
{
    TIMER_SetInterval(TIMER_DHW_TO_HEATING, variable.HEATING_REQUEST_BLOCK_TIME);
    TIMER_SetInterval(TIMER_HEATING_MAX, C_hmsTos(0, variable.HEATING_MAX_TIME, 0));
    TIMER_SetInterval(TIMER_DHW_MAX, C_hmsTos(0, variable.DHW_MAX_TIME, 0));
}

}  // namespace

const TaskDescriptor CONTROLLERSTATE_MODULATED_task{CONTROLLERSTATE_MODULATED_Init, CONTROLLERSTATE_MODULATED_Run,
    CONTROLLERSTATE_MODULATED_Exit};

void CONTROLLERSTATE_MODULATED_Init()
{
    CONTROLLERSTATE_MODULATED_Exit();
    variable.CONTROLLER_STATE = DT_VILA_VINTER;
}

void CONTROLLERSTATE_MODULATED_Exit()
{
    TIMER_Stop(TIMER_DHW_TO_HEATING);
    StopAlternation();
}

void CONTROLLERSTATE_MODULATED_Run()
{
    PresetTimers();
    for (uint8_t evaluation = 1;; ++evaluation) {
        const uint8_t before = variable.CONTROLLER_STATE;
        Evaluate();
        if (variable.CONTROLLER_STATE == before) {
            return;
        }
        if (evaluation == CONTROLLERSTATE_MODULATED_EVALUATION_CAP) {
            FW_MESSAGE("The controller state found no stable state; the turn ends at the evaluation cap.");
            return;
        }
    }
}
