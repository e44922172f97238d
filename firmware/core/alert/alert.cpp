// The alert engine: registration, delays, activation and clearing, and the counters.
#include "core/alert/alert.h"

#include "core/alert/alertlog.h"
#include "core/alert/alertsignal.h"
#include "core/alert/alertsnapshot.h"
#include "core/datetime.h"
#include "core/sysvar/sysvar.h"
#include "hal/hal.h"

// Kind, delay in seconds and flags of the 26 categories, A to Z.
const AlertCategory ALERT_category[ALERT_CATEGORY_COUNT] = {
    {ALERT_KIND_ALARM, 5, 3},   {ALERT_KIND_ALARM, 3, 3},   {ALERT_KIND_ALARM, 900, 3},
    {ALERT_KIND_ALARM, 60, 3},  {ALERT_KIND_ALARM, 5, 1},   {ALERT_KIND_ALARM, 30, 3},
    {ALERT_KIND_ALARM, 1, 1},   {ALERT_KIND_ALARM, 1, 1},   {ALERT_KIND_WARNING, 5, 4},
    {ALERT_KIND_WARNING, 5, 4}, {ALERT_KIND_WARNING, 2, 4}, {ALERT_KIND_WARNING, 5, 0},
    {ALERT_KIND_ALARM, 0, 1},   {ALERT_KIND_ALARM, 0, 1},   {ALERT_KIND_ALARM, 0, 3},
    {ALERT_KIND_ALARM, 0, 3},   {ALERT_KIND_ALARM, 0, 3},   {ALERT_KIND_ALARM, 0, 3},
    {ALERT_KIND_ALARM, 0, 3},   {ALERT_KIND_ALARM, 0, 3},   {ALERT_KIND_ALARM, 0, 3},
    {ALERT_KIND_ALARM, 0, 3},   {ALERT_KIND_ALARM, 0, 3},   {ALERT_KIND_ALARM, 0, 3},
    {ALERT_KIND_INFORMATION, 0, 3}, {ALERT_KIND_INFORMATION, 0, 4},
};

// The index is the alert ID, so every lookup is direct and no search is needed.
AlertInfo ALERT_info[ALERT_MAX_COUNT];
// Covers all kinds together. Alarms have no counter of their own: their number is this total less
// the warnings and the informations.
uint16_t active_alert_count = 0;
uint16_t active_warning_count = 0;
uint16_t active_information_count = 0;
// The sum of the alerts' unacknowledged occurrences, not a number of alerts: one alert logged
// twice without acknowledgement adds 2.
uint16_t unacknowledged_count = 0;
uint8_t ALERT_detect_alerts = 0;
uint16_t ALERT_scan_index = 0;

namespace {

// The counters an active alert of this kind is part of, besides active_alert_count.
uint16_t* KindCounter(int16_t kind)
{
    switch (kind) {
    case ALERT_KIND_WARNING:
        return &active_warning_count;
    case ALERT_KIND_INFORMATION:
        return &active_information_count;
    default:
        return nullptr;
    }
}

// Called once per change from inactive to active. Deactivate undoes exactly these steps, so the
// two have to be changed together.
void CountActivation(const AlertInfo& alert)
{
    ++active_alert_count;
    if (uint16_t* counter = KindCounter(ALERT_CategoryOf(alert).KindText)) {
        ++*counter;
    }
}

// Lowers the counters without looking at Active, so callers check it first. The slot must still
// hold the category it was activated with, or the wrong kind would be counted down;
// ALERT_Unregister therefore empties the slot afterwards.
void Deactivate(AlertInfo& alert)
{
    alert.Active = 0;
    ALERT_CountDown(active_alert_count);
    if (uint16_t* counter = KindCounter(ALERT_CategoryOf(alert).KindText)) {
        ALERT_CountDown(*counter);
    }
}

AlertTime Now()
{
    return {variable.DATE_YEAR, variable.DATE_MONTH, variable.DATE_DAY,
            variable.DATE_HOUR, variable.DATE_MIN,   variable.DATE_SEC};
}

void LogActivation(AlertID alert_ID, const AlertInfo& alert)
{
    AlertLogRecord record{};
    record.entry.ID = alert_ID;
    record.entry.Category = alert.Category;
    record.entry.InAlarmLog = 1;
    record.entry.Unacknowledged = 1;
    record.entry.TextTag = alert.TextTag;
    record.entry.SetTime = Now();
    // Six bytes of 0xFF mean not cleared yet; ALERT_LogClearTime later overwrites them with the
    // real time.
    record.info.ClearTime = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    ALERT_TakeSnapshot(record.info);
    ALERT_LogEvent(record);
}

}  // namespace

// The parameter is unsigned, so one comparison is enough: a negative number converted to it
// becomes huge and is rejected.
bool ALERT_IsValidID(uint32_t alert_ID)
{
    FW_ASSERT(alert_ID < ALERT_MAX_COUNT);
    return alert_ID < ALERT_MAX_COUNT;
}

const AlertCategory& ALERT_CategoryOf(const AlertInfo& alert)
{
    // Registration stores valid categories only; the check keeps a slot written from outside
    // inside the table.
    return ALERT_category[alert.Category < ALERT_CATEGORY_COUNT ? alert.Category : 0];
}

void ALERT_CountDown(uint16_t& counter)
{
    if (counter > 0) {
        --counter;
    }
}

void ALERT_RecountActiveKinds()
{
    active_warning_count = 0;
    active_information_count = 0;
    for (const AlertInfo& alert : ALERT_info) {
        if (!alert.Active) {
            continue;
        }
        if (uint16_t* counter = KindCounter(ALERT_CategoryOf(alert).KindText)) {
            ++*counter;
        }
    }
}

void ALERT_Init()
{
    ALERT_scan_index = 0;
    active_alert_count = 0;
    active_warning_count = 0;
    active_information_count = 0;
    unacknowledged_count = 0;
    // Start-up acknowledges every stored entry, which agrees with the zero unacknowledged count
    // above and the emptied slots below.
    ALERT_InitLog();
    ALERT_detect_alerts = 1;
    for (AlertInfo& alert : ALERT_info) {
        alert = AlertInfo{};
    }
    DATETIME_AddTickHandler(ALERT_Tick);
}

// Works on the RAM flags only: registrations stay and no log entry is written. Entries still
// unacknowledged in the EEPROM are acknowledged by the next ALERT_InitLog.
void ALERT_Exit()
{
    for (AlertInfo& alert : ALERT_info) {
        alert.Active = 0;
        alert.Unacknowledged = 0;
    }
    ALERT_StopBuzzerTimers();
    DATETIME_RemoveTickHandler(ALERT_Tick);
    variable.HW_SUMMARY_ALARM = 0;
}

void ALERT_Register(AlertID alert_ID, uint16_t text_ID, uint8_t category, AlertDetector detector)
{
    FW_ASSERT(category < ALERT_CATEGORY_COUNT);
    if (category >= ALERT_CATEGORY_COUNT || !ALERT_IsValidID(alert_ID)) {
        return;
    }
    AlertInfo& alert = ALERT_info[alert_ID];
    alert.TextTag = text_ID;
    alert.Category = category;
    alert.Detector = detector;
    alert.Active = 0;
    alert.StoreExtendedInfo = 0;
    alert.Unacknowledged = 0;
    // The delay starts running at registration. For category C that is 900 ticks before ALERT_Set
    // can have any effect.
    alert.Timer = ALERT_category[category].Delay;
}

void ALERT_Unregister(AlertID alert_ID)
{
    if (!ALERT_IsValidID(alert_ID)) {
        return;
    }
    AlertInfo& alert = ALERT_info[alert_ID];
    // The alert leaves the unacknowledged count and is cleared by its category's rule; its log
    // entries stay as they are. Counting it acknowledged lets a latched alert end, and an
    // alert that still stays active (detection off) leaves the active counts, so that nothing
    // stays counted for an alert that no longer exists.
    if (alert.Unacknowledged != 0) {
        ALERT_CountDown(unacknowledged_count);
        alert.Unacknowledged = 0;
    }
    ALERT_Clear(alert_ID);
    if (alert.Active) {
        Deactivate(alert);
    }
    alert = AlertInfo{};
}

void ALERT_SetDetection(uint8_t enabled)
{
    ALERT_detect_alerts = enabled;
}

uint8_t ALERT_IsDetectionEnabled()
{
    return ALERT_detect_alerts;
}

// Timers run down whether or not the condition holds. They measure how long it has lasted only
// because ALERT_Clear reloads them whenever the condition is found absent.
void ALERT_Tick()
{
    for (AlertInfo& alert : ALERT_info) {
        if (alert.Timer != 0) {
            --alert.Timer;
        }
    }
}

// Evaluates one slot per call, so a full round takes 330 calls and a detector is asked once per
// round. With detection off the indicators are not updated either.
void ALERT_Run()
{
    if (!ALERT_detect_alerts) {
        return;
    }
    if (ALERT_scan_index >= ALERT_MAX_COUNT) {
        ALERT_scan_index = 0;
    }
    const auto alert_ID = static_cast<AlertID>(ALERT_scan_index);
    const AlertInfo& alert = ALERT_info[alert_ID];
    // Slots without a detector are passed over; their owners call ALERT_Set and ALERT_Clear
    // themselves, under the same delay and latching rules.
    if (alert.Detector != nullptr && alert.TextTag != 0) {
        if (alert.Detector()) {
            ALERT_Set(alert_ID);
        } else {
            // Called for inactive alerts too, because that is what restarts their delay.
            ALERT_Clear(alert_ID);
        }
    }
    ALERT_scan_index = static_cast<uint16_t>((ALERT_scan_index + 1) % ALERT_MAX_COUNT);
    ALERT_UpdateIndicators();
    ALERT_UpdateSummaryAlarm();
}

// May be called repeatedly while the condition lasts: calls during the delay or while the alert is
// active return early, so each activation gives one log entry.
void ALERT_Set(AlertID alert_ID)
{
    if (!ALERT_detect_alerts || !ALERT_IsValidID(alert_ID)) {
        return;
    }
    AlertInfo& alert = ALERT_info[alert_ID];
    if (alert.Active || alert.Timer != 0) {
        return;
    }
    LogActivation(alert_ID, alert);
    alert.Active = 1;
    // At 255 neither counter rises, so the total stays equal to the sum over the alerts and the
    // byte cannot wrap to 0, which would read as acknowledged.
    if (alert.Unacknowledged != 255) {
        ++alert.Unacknowledged;
        ++unacknowledged_count;
    }
    // Lets ALERT_Clear write one clear time for this activation.
    alert.StoreExtendedInfo = 1;
    CountActivation(alert);
}

void ALERT_Clear(AlertID alert_ID)
{
    if (!ALERT_detect_alerts || !ALERT_IsValidID(alert_ID)) {
        return;
    }
    AlertInfo& alert = ALERT_info[alert_ID];
    if (!alert.Active) {
        // The condition has to last without a break: with a delay of 5, a condition that vanishes
        // with 2 seconds left starts again from 5.
        alert.Timer = ALERT_CategoryOf(alert).Delay;
        return;
    }
    // A latched alert comes through here on every scan until it is acknowledged; the flag keeps
    // the first clear time and spares the EEPROM repeated writes.
    if (alert.StoreExtendedInfo) {
        ALERT_LogClearTime(alert_ID, Now());
        alert.StoreExtendedInfo = 0;
    }
    const uint8_t flags = ALERT_CategoryOf(alert).Flags;
    // With flags 4 the alert is acknowledged and ends at once. With flags 3 it stays active until
    // its unacknowledged count is 0. With flags 1 or 0 it ends unacknowledged, so further
    // activations can add to its count.
    if (flags & ALERT_FLAG_AUTO_ACK) {
        ALERT_Acknowledge(alert_ID);
        Deactivate(alert);
    } else if (!(flags & ALERT_FLAG_LATCHED) || alert.Unacknowledged == 0) {
        Deactivate(alert);
    }
}

// Also true for a latched alert whose condition has ended but which still awaits acknowledgement.
bool ALERT_IsActive(AlertID alert_ID)
{
    return ALERT_IsValidID(alert_ID) && ALERT_info[alert_ID].Active;
}

// True as well for an alert that was never raised; an invalid ID gives false.
bool ALERT_IsAcknowledged(AlertID alert_ID)
{
    return ALERT_IsValidID(alert_ID) && ALERT_info[alert_ID].Unacknowledged == 0;
}

bool ALERT_IsCategoryActive(uint8_t category)
{
    FW_ASSERT(category < ALERT_CATEGORY_COUNT);
    // Saves the walk over all 330 slots in the usual case of no active alert.
    if (active_alert_count == 0) {
        return false;
    }
    for (const AlertInfo& alert : ALERT_info) {
        if (alert.Active && alert.Category == category) {
            return true;
        }
    }
    return false;
}

uint16_t ALERT_GetActiveCount()
{
    return active_alert_count;
}

uint16_t ALERT_GetUnacknowledgedCount()
{
    return unacknowledged_count;
}
