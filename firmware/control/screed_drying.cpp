// The screed-drying program: its step plan, the step timer that moves it on, a step written
// from outside taken over, the resume after a power cycle, and the alarm for a step whose flow
// never reached its setpoint.
#include "control/screed_drying.h"

#include <algorithm>

#include "core/alert/alert.h"
#include "core/common.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable.h"
#include "core/timer.h"
#include "gen/alert_catalogue.h"

uint16_t SCREED_DRYING_step_counter = 1;
uint8_t SCREED_DRYING_resume_pending = 0;
uint8_t SCREED_DRYING_start_pending = 0;

const TaskDescriptor SCREED_DRYING_task{SCREED_DRYING_Init, SCREED_DRYING_Run, SCREED_DRYING_Exit};

namespace {

constexpr int32_t kStartTemp = 250;  // tenths: the first heating step and the floor of the cooling steps
// Tenths of a kelvin: the step settings' lower limit, which a width of 0 (from a damaged store)
// counts as, so that the steps always climb.
constexpr uint8_t kSmallestTempStep = 10;
constexpr uint32_t kHoursPerDay = 24;

uint8_t Width(uint8_t setting) { return setting == 0 ? kSmallestTempStep : setting; }

// The steps of `width` tenths between the start temperature and the maximum, a part step
// counted whole.
uint16_t StepsToMaximum(uint8_t width)
{
    const int32_t span = variable.SCREED_DRYING_MAX_TEMP - kStartTemp;
    return span > 0 ? static_cast<uint16_t>((span + Width(width) - 1) / Width(width)) : 0;
}

// The days a step lasts: a heating step, the step at the maximum or a cooling step.
uint8_t DaysOf(uint16_t step)
{
    const uint16_t heating = variable.SCREED_DRYING_HEATING_STEP_COUNT;
    if (step <= heating) {
        return variable.SCREED_DRYING_DAYS_PER_HEATING_STEP;
    }
    return step == heating + 1 ? variable.SCREED_DRYING_DAYS_AT_MAX_TEMP : variable.SCREED_DRYING_DAYS_PER_COOLING_STEP;
}

void Changed(uint16_t id) { VARIABLE_HandleChange(id); }

void SetCurrentHour(uint8_t hour)
{
    variable.SCREED_DRYING_CURRENT_HOUR = hour;
    Changed(ID_SCREED_DRYING_CURRENT_HOUR);
}

// The run's first step after an init or an activation: the stored step resumed on its stored
// hour, or a fresh program whose step timer is done so that step 1 begins at once.
void ResumeOrStart()
{
    if (SCREED_DRYING_resume_pending != 0) {
        TIMER_SetTimeElapsed(TIMER_SCREED_DRYING, C_hmsTos(variable.SCREED_DRYING_CURRENT_HOUR, 0, 0));
        TIMER_Resume(TIMER_SCREED_DRYING);
        if (variable.SCREED_DRYING_CURRENT_PROGRAM_STEP == 0) {
            variable.SCREED_DRYING_CURRENT_PROGRAM_STEP = 1;
            SCREED_DRYING_step_counter = 0;
        } else {
            SCREED_DRYING_step_counter = static_cast<uint16_t>(variable.SCREED_DRYING_CURRENT_PROGRAM_STEP - 1);
        }
    } else if (SCREED_DRYING_start_pending != 0) {
        variable.SCREED_DRYING_CURRENT_PROGRAM_STEP = 0;
        SCREED_DRYING_step_counter = 0;
        TIMER_SetDone(TIMER_SCREED_DRYING);
        SCREED_DRYING_start_pending = 0;
    }
}

// The step timer started for the step entered (unless it resumes a stored hour) and the alarm
// decided for the step left: raised when its flow never reached the setpoint, except on the way
// into step 1.
void EnterStep()
{
    TIMER_SetInterval(TIMER_SCREED_DRYING, C_hmsTos(DaysOf(variable.SCREED_DRYING_CURRENT_PROGRAM_STEP) * kHoursPerDay, 0, 0));
    if (SCREED_DRYING_resume_pending == 0) {
        TIMER_Start(TIMER_SCREED_DRYING);
        SetCurrentHour(0);
    }
    SCREED_DRYING_resume_pending = 0;
    if (!ALERT_IsActive(aID_SCREED_DRYING_SETPOINT_ERROR) && variable.SCREED_DRYING_INCOMPLETE != 0
        && SCREED_DRYING_step_counter != 1) {
        ALERT_Set(aID_SCREED_DRYING_SETPOINT_ERROR);
    } else {
        ALERT_Clear(aID_SCREED_DRYING_SETPOINT_ERROR);
    }
    variable.SCREED_DRYING_INCOMPLETE = 1;
}

void EndProgram()
{
    variable.SCREED_DRYING_ACTIVATED = 0;
    variable.SCREED_DRYING_CURRENT_PROGRAM_STEP = 0;
    Changed(ID_SCREED_DRYING_ACTIVATED);
}

// A step change: the next step when the timer ran out, else the step written from outside.
void ChangeStep(bool timer_done)
{
    if (timer_done) {
        variable.SCREED_DRYING_CURRENT_PROGRAM_STEP = SCREED_DRYING_step_counter;
    } else {
        SCREED_DRYING_step_counter = variable.SCREED_DRYING_CURRENT_PROGRAM_STEP;
    }
    if (variable.SCREED_DRYING_CURRENT_PROGRAM_STEP > variable.SCREED_DRYING_PROGRAM_STEP_COUNT) {
        EndProgram();
    } else {
        EnterStep();
    }
    Changed(ID_SCREED_DRYING_CURRENT_PROGRAM_STEP);
}

// The whole hours into the step, stored as they pass. The stored hour is one byte: in a step
// longer than 255 hours (only at the maximum, of more than ten days) it wraps.
void UpdateCurrentHour()
{
    const auto hour = static_cast<uint8_t>(TIMER_GetTimeElapsed(TIMER_SCREED_DRYING) / C_hmsTos(1, 0, 0));
    if (hour != variable.SCREED_DRYING_CURRENT_HOUR) {
        SetCurrentHour(hour);
    }
}

}  // namespace

void SCREED_DRYING_Init()
{
    TIMER_Stop(TIMER_SCREED_DRYING);
    ALERT_RegisterCatalogued(ALERT_Catalogued(aID_SCREED_DRYING_SETPOINT_ERROR), nullptr);
    if (variable.SCREED_DRYING_ACTIVATED != 0) {
        SCREED_DRYING_resume_pending = 1;
        SCREED_DRYING_start_pending = 0;
    } else {
        SCREED_DRYING_resume_pending = 0;
        SCREED_DRYING_start_pending = 1;
        variable.SCREED_DRYING_CURRENT_PROGRAM_STEP = 1;
        variable.SCREED_DRYING_SETPOINT_TEMP = 0;
    }
}

void SCREED_DRYING_Exit()
{
    TIMER_Stop(TIMER_SCREED_DRYING);
    ALERT_Unregister(aID_SCREED_DRYING_SETPOINT_ERROR);
}

void SCREED_DRYING_Run()
{
    if (variable.SCREED_DRYING_ACTIVATED == 0) {
        SCREED_DRYING_start_pending = 1;
        variable.SCREED_DRYING_SETPOINT_TEMP = 0;
        TIMER_Stop(TIMER_SCREED_DRYING);
        return;
    }
    SCREED_DRYING_CalcStepCounts();
    ResumeOrStart();
    if (variable.SENSORS_E11_T1_TEMP >= variable.HEATING_SETPOINT) {
        variable.SCREED_DRYING_INCOMPLETE = 0;
    }
    const bool timer_done = TIMER_IsDone(TIMER_SCREED_DRYING);
    if (timer_done) {
        ++SCREED_DRYING_step_counter;
    }
    if (SCREED_DRYING_step_counter == variable.SCREED_DRYING_CURRENT_PROGRAM_STEP) {
        ALERT_Clear(aID_SCREED_DRYING_SETPOINT_ERROR);
    } else {
        ChangeStep(timer_done);
    }
    SCREED_DRYING_CalcSetpoint(variable.SCREED_DRYING_CURRENT_PROGRAM_STEP);
    UpdateCurrentHour();
}

void SCREED_DRYING_CalcStepCounts()
{
    const uint16_t heating = StepsToMaximum(variable.SCREED_DRYING_TEMP_STEP_HEATING);
    const uint16_t cooling = StepsToMaximum(variable.SCREED_DRYING_TEMP_STEP_COOLING);
    variable.SCREED_DRYING_HEATING_STEP_COUNT = heating;
    variable.SCREED_DRYING_COOLING_STEP_COUNT = cooling;
    variable.SCREED_DRYING_PROGRAM_STEP_COUNT = static_cast<uint16_t>(heating + cooling + 1);
}

void SCREED_DRYING_CalcSetpoint(uint16_t step)
{
    const int32_t heating = variable.SCREED_DRYING_HEATING_STEP_COUNT;
    const int32_t maximum = variable.SCREED_DRYING_MAX_TEMP;
    int32_t setpoint;
    if (step <= heating) {
        setpoint = kStartTemp + (step - 1) * Width(variable.SCREED_DRYING_TEMP_STEP_HEATING);
    } else if (step == heating + 1) {
        setpoint = maximum;
    } else if (step <= variable.SCREED_DRYING_PROGRAM_STEP_COUNT) {
        setpoint = std::max(maximum - (step - 1 - heating) * Width(variable.SCREED_DRYING_TEMP_STEP_COOLING), kStartTemp);
    } else {
        return;
    }
    variable.SCREED_DRYING_SETPOINT_TEMP = static_cast<int16_t>(setpoint);
}
