// The alarm mode: every connected compressor in alarm raises the request, after the delay unless
// the Halvorn interface asks for it at once; one compressor leaving alarm drops it.
#include "control/alarm_mode.h"

#include <cstdint>
#include <iterator>

#include "core/common.h"
#include "core/configuration.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"

namespace {

const uint8_t* const kAlarms[] = {&variable.COMPRESSOR_E21_ALARM, &variable.COMPRESSOR_E22_ALARM,
    &variable.COMPRESSOR_E23_ALARM, &variable.COMPRESSOR_E24_ALARM};

// E21's alarm counts even when no unit is counted as connected.
bool AllCompressorsInAlarm()
{
    for (uint8_t unit = 0; unit < std::size(kAlarms); ++unit) {
        if ((unit == 0 || unit < variable.COMPRESSORS_CONNECTED_COUNT) && !*kAlarms[unit]) {
            return false;
        }
    }
    return true;
}

// ALARM_MODE_DELAY_TIME in seconds: hours with one decimal.
uint32_t DelaySeconds()
{
    const uint16_t tenths = variable.ALARM_MODE_DELAY_TIME;
    return C_hmsTos(tenths / 10, (tenths % 10) * 6, 0);
}

}  // namespace

const TaskDescriptor ALARM_MODE_task{ALARM_MODE_Reset, ALARM_MODE_Run, ALARM_MODE_Reset};

void ALARM_MODE_Reset() { TIMER_Stop(TIMER_ALARM_MODE_DELAY); }

void ALARM_MODE_Run()
{
    const bool all_in_alarm = AllCompressorsInAlarm();
    if (BRAND_Is(BRAND_HALVORN)) {
        variable.ALARM_MODE_REQUEST = all_in_alarm;
        return;
    }
    if (all_in_alarm) {
        TIMER_SetInterval(TIMER_ALARM_MODE_DELAY, DelaySeconds());
        if (!TIMER_IsRunning(TIMER_ALARM_MODE_DELAY) && !TIMER_IsDone(TIMER_ALARM_MODE_DELAY)) {
            TIMER_Start(TIMER_ALARM_MODE_DELAY);
        }
    } else {
        TIMER_Stop(TIMER_ALARM_MODE_DELAY);
    }
    variable.ALARM_MODE_REQUEST = TIMER_IsDone(TIMER_ALARM_MODE_DELAY);
}
