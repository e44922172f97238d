// The alert indicators: LED status and mode, buzzer and summary alarm.
#include "core/alert/alertsignal.h"

#include "core/alert/alert.h"
#include "core/buzzer.h"
#include "core/configuration.h"
#include "core/led.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"

namespace {

constexpr int16_t kBuzzerBeepMs = 1000;

// LED mode for each status (0, 1, 2) and whether that status lets the buzzer sound.
struct BrandSignals {
    uint8_t led_mode[3];
    bool buzzer[3];
};

constexpr uint8_t kGreen = LED_MODE_GREEN;
constexpr uint8_t kRed = LED_MODE_RED;
constexpr uint8_t kGreenBlinking = LED_MODE_GREEN | LED_MODE_BLINK;
constexpr uint8_t kRedBlinking = LED_MODE_RED | LED_MODE_BLINK;

constexpr BrandSignals kHalvornSignals{{kGreen, kRed, kRedBlinking}, {false, true, false}};
constexpr BrandSignals kMorvaneSignals{{kGreen, kGreenBlinking, kGreenBlinking}, {false, false, true}};
constexpr BrandSignals kOtherSignals{{kGreen, kRed, kRedBlinking}, {false, false, true}};

const BrandSignals& SignalsOfBrand(uint8_t brand)
{
    switch (brand) {
    case BRAND_HALVORN:
        return kHalvornSignals;
    case BRAND_MORVANE:
        return kMorvaneSignals;
    default:
        return kOtherSignals;
    }
}

bool IsSignalledAlarm(const AlertInfo& alert)
{
    const AlertCategory& category = ALERT_CategoryOf(alert);
    return category.KindText == ALERT_KIND_ALARM && (category.Flags & ALERT_FLAG_SIGNALLED);
}

// An active signalled alarm shows 1 at once; otherwise an active warning shows 2.
uint8_t HalvornStatus()
{
    if (unacknowledged_count == 0 && active_alert_count == 0 && active_warning_count == 0) {
        return 0;
    }
    uint8_t status = 0;
    for (const AlertInfo& alert : ALERT_info) {
        if (!alert.Active) {
            continue;
        }
        if (IsSignalledAlarm(alert)) {
            return 1;
        }
        if (ALERT_CategoryOf(alert).KindText == ALERT_KIND_WARNING) {
            status = 2;
        }
    }
    return status;
}

// The first alert that is active, or latched with unacknowledged occurrences, decides: when it
// is signalled, 2 while anything is unacknowledged, else 1.
uint8_t StandardStatus()
{
    if (unacknowledged_count == 0 && active_alert_count == 0) {
        return 0;
    }
    for (const AlertInfo& alert : ALERT_info) {
        const uint8_t flags = ALERT_CategoryOf(alert).Flags;
        const bool showing = alert.Active || (alert.Unacknowledged != 0 && (flags & ALERT_FLAG_LATCHED));
        if (showing && (flags & ALERT_FLAG_SIGNALLED)) {
            return unacknowledged_count != 0 ? 2 : 1;
        }
    }
    return 0;
}

bool HasUnacknowledgedSignalledAlarm()
{
    for (const AlertInfo& alert : ALERT_info) {
        if (alert.Unacknowledged != 0 && alert.Active && IsSignalledAlarm(alert)) {
            return true;
        }
    }
    return false;
}

}  // namespace

uint8_t ALERT_GetLEDStatus()
{
    return BRAND_Is(BRAND_HALVORN) ? HalvornStatus() : StandardStatus();
}

void ALERT_UpdateIndicators()
{
    const uint8_t status = ALERT_GetLEDStatus();
    const BrandSignals& signals = SignalsOfBrand(variable.UI_BRAND);
    LED_SetMode(signals.led_mode[status]);
    const bool due = ALERT_IsBuzzerDue();
    if (due && signals.buzzer[status] && variable.BUZZER_BLOCKED == 0 && !TIMER_IsRunning(TIMER_BUZZER_INTERVAL)) {
        BUZZER_Beep(kBuzzerBeepMs);
        TIMER_SetInterval(TIMER_BUZZER_INTERVAL, variable.BUZZER_INTERVAL);
        TIMER_Start(TIMER_BUZZER_INTERVAL);
    }
}

bool ALERT_IsBuzzerDue()
{
    if (!HasUnacknowledgedSignalledAlarm()) {
        TIMER_Stop(TIMER_BUZZER_DELAY);
        return false;
    }
    TIMER_SetInterval(TIMER_BUZZER_DELAY, static_cast<uint32_t>(variable.BUZZER_DELAY_TIME) * 60);
    TIMER_Resume(TIMER_BUZZER_DELAY);
    return TIMER_IsDone(TIMER_BUZZER_DELAY) && !ALERT_IsBuzzerBlockTime();
}

bool ALERT_IsBuzzerBlockTime()
{
    const int now = variable.DATE_HOUR * 60 + variable.DATE_MIN;
    const int start = variable.BUZZER_BLOCK_START_TIME;
    const int stop = variable.BUZZER_BLOCK_STOP_TIME;
    if (stop < start) {
        return start < now || now < stop;  // the window passes midnight
    }
    return start < now && now < stop;
}

void ALERT_UpdateSummaryAlarm()
{
    if (variable.MAN_OP) {
        return;  // manual operation drives the output
    }
    // Alarms are the active alerts that are neither warnings nor information; never below 0.
    const int kinds = active_warning_count + active_information_count;
    const int alarms = active_alert_count > kinds ? active_alert_count - kinds : 0;
    // Mode 1 signals alarms only, mode 0 warnings as well.
    const bool on = variable.SUMMARY_ALARM_MODE ? alarms > 0 : (active_warning_count > 0 || alarms > 0);
    variable.HW_SUMMARY_ALARM = (on != (variable.HW_SUMMARY_ALARM_INVERT != 0)) ? 1 : 0;
}

void ALERT_StopBuzzerTimers()
{
    TIMER_Stop(TIMER_BUZZER_DELAY);
    TIMER_Stop(TIMER_BUZZER_INTERVAL);
}
