// The freeze guard: a delay that counts while T1 is at or below the start temperature and sets
// FREEZEGUARD when done; T1 at the stop temperature, once the heat it started has run a while, or
// a failed sensor ends it.
#include "control/freeze_guard.h"

#include "control/compressor.h"
#include "core/common.h"
#include "core/datetime.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"
#include "gen/alert_catalogue.h"

const TaskDescriptor FREEZEGUARD_task{FREEZEGUARD_Init, FREEZEGUARD_Run, FREEZEGUARD_Exit};

namespace {

// The guard's first heat pushes a heat source's own water past T1: a unit's, warm from a hot-water
// charge or from the machine room, or the external heat source's. T1 reaches the stop temperature
// within seconds while the circuit is still cold, and the guard would start the heat again as soon
// as T1 cooled: 20-second runs of the compressor, 2-second starts of the boiler, several an hour.
// Its heat goes on this long before T1 may end it.
constexpr uint16_t kOwnWaterPassingSeconds = 5 * 60;

// The seconds the guard has heated since it started.
uint16_t heated_seconds = 0;
uint8_t last_second = 0;

// A compressor runs, or the additional heat the guard allows may heat.
bool GuardHeats() { return COMPRESSOR_AnyRunning() || variable.ADDITIONAL_ALLOW != 0; }

void CountHeatedSeconds()
{
    const uint8_t second = DATETIME_time.second;
    if (!variable.FREEZEGUARD) {
        heated_seconds = 0;
    } else if (second != last_second && GuardHeats() && heated_seconds < kOwnWaterPassingSeconds) {
        ++heated_seconds;
    }
    last_second = second;
}

bool OwnWaterPassing() { return GuardHeats() && heated_seconds < kOwnWaterPassingSeconds; }

}  // namespace

void FREEZEGUARD_Init()
{
    TIMER_Stop(TIMER_FREEZEGUARD_DELAY);
    heated_seconds = 0;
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
    CountHeatedSeconds();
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
    if (t1 >= variable.FREEZEGUARD_STOP_TEMP && !OwnWaterPassing()) {
        variable.FREEZEGUARD = 0;
        TIMER_Reset(delay);
    }
}
