// The four-way valves follow their units' defrost cycles; a flow colder than the return while the
// compressor heats means a valve stuck reversed.
#include "control/four_way_valve.h"

#include "control/controller_state.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "gen/alert_catalogue.h"

// Drives up to four reversing valves from a table of unit variables and raises an alert for each
// unit whose temperatures suggest a reversed circuit. Init puts the valves at heating and
// registers the detectors, Run rewrites the valve outputs on each pass, and Exit undoes both. The
// detectors share the unit table with Run but judge by the readings, not by the valve output.
const TaskDescriptor FOURWAYVALVE_task{FOURWAYVALVE_Init, FOURWAYVALVE_Run, FOURWAYVALVE_Exit};

// The digit n is pasted into the variable names, so 2 gives FOURWAY_VALVE_E22_Q31. The values are
// positional and must keep the field order of FourWayValveUnit.
#define FOURWAYVALVE_UNIT(n, condenser)                                                                         \
    FourWayValveUnit                                                                                            \
    {                                                                                                           \
        &variable.FOURWAY_VALVE_E2##n##_Q31, &variable.DEFROST_E2##n##_CYCLE, &variable.COMPRESSOR_E2##n##_E1,  \
            condenser, ID_SENSORS_E2##n##_T8_TEMP, &variable.SENSORS_E2##n##_T8_STATUS,                         \
            ID_SENSORS_E2##n##_T9_TEMP, &variable.SENSORS_E2##n##_T9_STATUS                                     \
    }
const FourWayValveUnit FOURWAYVALVE_Unit[FOURWAYVALVE_UNIT_COUNT] = {
    FOURWAYVALVE_UNIT(1, aID_LOW_CONDENSER_E21),
    FOURWAYVALVE_UNIT(2, aID_LOW_CONDENSER_E22),
    FOURWAYVALVE_UNIT(3, aID_LOW_CONDENSER_E23),
    FOURWAYVALVE_UNIT(4, aID_LOW_CONDENSER_E24),
};
#undef FOURWAYVALVE_UNIT

namespace {

// The faulty-valve alarm of each unit, E21..E24, with its detector.
struct ValveAlarm {
    AlertCatalogueRow row;
    AlertDetector detector;
};
// Row order must match FOURWAYVALVE_Unit, since each detector reads a fixed index there.
constexpr ValveAlarm kValveAlarms[FOURWAYVALVE_UNIT_COUNT] = {
    {ALERT_Catalogued(aID_FOURWAYVALVE_DELTA_ERROR), FOURWAYVALVE_1A_ALARM_T8T9_DELTA},
    {ALERT_Catalogued(aID_FOURWAYVALVE_DELTA_ERROR_2), FOURWAYVALVE_1A_ALARM_T8T9_DELTA_2},
    {ALERT_Catalogued(aID_FOUR_WAY_VALVE_E23), FOURWAYVALVE_1A_ALARM_T8T9_DELTA_3},
    {ALERT_Catalogued(aID_FOUR_WAY_VALVE_E24), FOURWAYVALVE_1A_ALARM_T8T9_DELTA_4},
};

void AllToHeating()
{
    for (const FourWayValveUnit& unit : FOURWAYVALVE_Unit) {
        *unit.valve = 0;
    }
}

bool StuckReversed(const FourWayValveUnit& unit)
{
    // Strictly below, with no margin: 299 against 300 counts, equal readings do not.
    return VARIABLE_Get(unit.flowTemp) < VARIABLE_Get(unit.returnTemp) && *unit.defrostCycle == 0 &&
           *unit.compressor != 0 && *unit.flowStatus != 0 && *unit.returnStatus != 0;
}

}  // namespace

void FOURWAYVALVE_Init()
{
    AllToHeating();
    for (const ValveAlarm& alarm : kValveAlarms) {
        ALERT_RegisterCatalogued(alarm.row, alarm.detector);
    }
}

void FOURWAYVALVE_Exit()
{
    // A valve left reversed in mid-defrost would otherwise keep that output after the task ends.
    AllToHeating();
    for (const ValveAlarm& alarm : kValveAlarms) {
        ALERT_Unregister(alarm.row.alert);
    }
}

void FOURWAYVALVE_Run()
{
    // Tested before the exercise run, so manual operation wins over it.
    if (variable.MAN_OP != 0) {
        return;
    }
    if (variable.CONTROLLER_STATE == DT_EXERCISE) {
        AllToHeating();
        return;
    }
    // Nothing is latched: a condenser alert during defrost gives 0, and once it clears the valve
    // reverses again if the cycle still runs.
    for (const FourWayValveUnit& unit : FOURWAYVALVE_Unit) {
        *unit.valve = *unit.defrostCycle != 0 && !ALERT_IsActive(unit.condenserAlert);
    }
}

// Detectors take no argument, so each unit needs its own function.
bool FOURWAYVALVE_1A_ALARM_T8T9_DELTA() { return StuckReversed(FOURWAYVALVE_Unit[0]); }
bool FOURWAYVALVE_1A_ALARM_T8T9_DELTA_2() { return StuckReversed(FOURWAYVALVE_Unit[1]); }
bool FOURWAYVALVE_1A_ALARM_T8T9_DELTA_3() { return StuckReversed(FOURWAYVALVE_Unit[2]); }
bool FOURWAYVALVE_1A_ALARM_T8T9_DELTA_4() { return StuckReversed(FOURWAYVALVE_Unit[3]); }
