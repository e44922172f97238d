// The freeze guard: a delay that counts while T1 is at or below the start temperature and sets
// FREEZEGUARD when done; T1 at the stop temperature or a failed sensor ends it.
#include "control/freeze_guard.h"

#include "core/common.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"
#include "gen/alert_catalogue.h"

const TaskDescriptor FREEZEGUARD_task{FREEZEGUARD_Init, FREEZEGUARD_Run, FREEZEGUARD_Exit};

void FREEZEGUARD_Init()
{
    TIMER_Stop(TIMER_FREEZEGUARD_DELAY);
    ALERT_RegisterCatalogued(ALERT_Catalogued(aID_HEAT_PUMP_ANTI_FREEZE), FREEZEGUARD_AlertDetector);
}

void FREEZEGUARD_Exit()
{
    TIMER_Stop(TIMER_FREEZEGUARD_DELAY);
    ALERT_Unregister(aID_HEAT_PUMP_ANTI_FREEZE);
}

bool FREEZEGUARD_AlertDetector() { return variable.FREEZEGUARD != 0; }

void FREEZEGUARD_Run()
{
    constexpr uint8_t delay = TIMER_FREEZEGUARD_DELAY;
    TIMER_SetInterval(delay, C_hmsTos(0, variable.FREEZEGUARD_DELAY_TIME, 0));
    if (variable.SENSORS_E11_T1_STATUS == 0) {
        variable.FREEZEGUARD = 0;
        return;
    }
    const int16_t t1 = variable.SENSORS_E11_T1_TEMP;
    const bool low = t1 <= variable.FREEZEGUARD_START_TEMP;
    if (low && TIMER_IsIdle(delay)) {
        TIMER_Resume(delay);
    }
    if (!low && TIMER_IsRunning(delay)) {
        TIMER_Stop(delay);
    }
    if (TIMER_IsDone(delay)) {
        variable.FREEZEGUARD = 1;
    }
    if (t1 >= variable.FREEZEGUARD_STOP_TEMP) {
        variable.FREEZEGUARD = 0;
        TIMER_Reset(delay);
    }
}
