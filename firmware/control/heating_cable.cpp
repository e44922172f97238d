// The heating cables: restarted on every pass while the unit defrosts below the outdoor limit,
// on for as long as the run-on counts; manual operation leaves them as set by hand.
#include "control/heating_cable.h"

#include "core/common.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"

const TaskDescriptor HEATING_CABLE_task{HEATING_CABLE_Reset, HEATING_CABLE_Run, HEATING_CABLE_Reset};

const HeatingCableUnit HEATING_CABLE_Unit[HEATING_CABLE_UNIT_COUNT] = {
    {&variable.HEATING_CABLE_E21_E112, TIMER_HEATING_CABLE_E21, &variable.DEFROST_E21_CYCLE, &variable.DEFROST_E21_FAN},
    {&variable.HEATING_CABLE_E22_E112, TIMER_HEATING_CABLE_E22, &variable.DEFROST_E22_CYCLE, &variable.DEFROST_E22_FAN},
    {&variable.HEATING_CABLE_E23_E112, TIMER_HEATING_CABLE_E23, &variable.DEFROST_E23_CYCLE, &variable.DEFROST_E23_FAN},
    {&variable.HEATING_CABLE_E24_E112, TIMER_HEATING_CABLE_E24, &variable.DEFROST_E24_CYCLE, &variable.DEFROST_E24_FAN},
};

void HEATING_CABLE_Reset()
{
    for (const HeatingCableUnit& unit : HEATING_CABLE_Unit) {
        TIMER_Stop(unit.timer);
        *unit.output = 0;
    }
}

// The outdoor temperature is taken as it stands, substituted or not.
void HEATING_CABLE_Run()
{
    if (variable.MAN_OP != 0) {
        return;
    }
    const bool cold = variable.SENSORS_E10_T2_TEMP < variable.HEATING_CABLE_TEMP * 10;
    for (const HeatingCableUnit& unit : HEATING_CABLE_Unit) {
        TIMER_SetInterval(unit.timer, C_hmsTos(0, variable.HEATING_CABLE_TIME, 0));
        if ((*unit.defrost_cycle != 0 || *unit.defrost_fan != 0) && cold) {
            TIMER_Start(unit.timer);
        }
        *unit.output = TIMER_IsRunning(unit.timer);
    }
}
