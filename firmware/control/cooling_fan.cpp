// The cabinet cooling fan of the modulated configuration: on with the compressor output and for
// COOLING_FAN_STOP_DELAY_TIME minutes after it.
#include "control/cooling_fan.h"

#include "control/controller_state.h"
#include "control/exercise.h"
#include "core/common.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"

namespace {

// The exercise run's step that runs the fan: its last.
constexpr uint8_t kFanExerciseStep = EXERCISE_STEP_COUNT;

bool CompressorOn() { return variable.COMPRESSOR_E21_E1 != 0; }

}  // namespace

const TaskDescriptor COOLING_FAN_task{COOLING_FAN_Reset, COOLING_FAN_Run, COOLING_FAN_Reset};

void COOLING_FAN_Reset()
{
    variable.HW_COOLING_FAN = 0;
    TIMER_Stop(TIMER_COOLING_FAN_STOP_DELAY);
}

void COOLING_FAN_Run()
{
    switch (variable.CONTROLLER_STATE) {
    case DT_HANDKORNING:
        // By hand the fan joins a running compressor, except in a rig run; it is switched off by
        // hand as well.
        if (CompressorOn() && !variable.RIGGKORNING) {
            variable.HW_COOLING_FAN = 1;
        }
        break;
    case DT_EXERCISE:
        variable.HW_COOLING_FAN = variable.EXERCISE_STATE == kFanExerciseStep;
        break;
    default:
        TIMER_SetInterval(TIMER_COOLING_FAN_STOP_DELAY, C_hmsTos(0, variable.COOLING_FAN_STOP_DELAY_TIME, 0));
        if (CompressorOn()) {
            TIMER_Start(TIMER_COOLING_FAN_STOP_DELAY);
        }
        variable.HW_COOLING_FAN = TIMER_IsRunning(TIMER_COOLING_FAN_STOP_DELAY);
        break;
    }
}
