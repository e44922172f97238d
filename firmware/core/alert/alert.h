// The alert engine: which of the controller's 330 alerts are registered, waiting out their
// delay, active and unacknowledged; it raises and ends them for their owners or by polling
// their detectors, logs every activation (alertlog.h) and drives the status LED, the buzzer
// and the summary-alarm output (alertsignal.h).
#pragma once

#include <cstdint>

constexpr uint16_t ALERT_MAX_COUNT = 330;
constexpr uint8_t ALERT_CATEGORY_COUNT = 26;

// Alert identifiers: enum AlertID, every alert by its aID_ name, generated from the alert
// catalogue firmware/data/alerts.tsv (gen/alert_catalogue.h has the catalogue's texts and
// categories for registering them).
#include "gen/alert_ids.h"

enum : uint8_t {
    ALERT_CATEGORY_A, ALERT_CATEGORY_B, ALERT_CATEGORY_C, ALERT_CATEGORY_D, ALERT_CATEGORY_E,
    ALERT_CATEGORY_F, ALERT_CATEGORY_G, ALERT_CATEGORY_H, ALERT_CATEGORY_I, ALERT_CATEGORY_J,
    ALERT_CATEGORY_K, ALERT_CATEGORY_L, ALERT_CATEGORY_M, ALERT_CATEGORY_N, ALERT_CATEGORY_O,
    ALERT_CATEGORY_P, ALERT_CATEGORY_Q, ALERT_CATEGORY_R, ALERT_CATEGORY_S, ALERT_CATEGORY_T,
    ALERT_CATEGORY_U, ALERT_CATEGORY_V, ALERT_CATEGORY_W, ALERT_CATEGORY_X, ALERT_CATEGORY_Y,
    ALERT_CATEGORY_Z,
};

// Text IDs of the three kinds of alert.
constexpr int16_t ALERT_KIND_ALARM = 409;
constexpr int16_t ALERT_KIND_WARNING = 404;
constexpr int16_t ALERT_KIND_INFORMATION = 403;

// Category flags.
constexpr uint8_t ALERT_FLAG_SIGNALLED = 1;   // LED and buzzer
constexpr uint8_t ALERT_FLAG_LATCHED = 2;     // stays active until acknowledged
constexpr uint8_t ALERT_FLAG_AUTO_ACK = 4;    // acknowledged when cleared

struct AlertCategory {
    int16_t KindText;
    int16_t Delay;  // seconds the condition must last before the alert becomes active
    uint8_t Flags;
};

extern const AlertCategory ALERT_category[ALERT_CATEGORY_COUNT];

// True while the alert condition holds.
using AlertDetector = bool (*)();

struct AlertInfo {
    uint16_t TextTag;  // 0: not registered
    uint8_t Category : 5;
    uint8_t Active : 1;
    uint8_t StoreExtendedInfo : 1;  // the newest log entry still waits for its clear time
    uint8_t Unacknowledged;         // logged occurrences not yet acknowledged, at most 255
    AlertDetector Detector;         // null: the owner sets and clears the alert itself
    int16_t Timer;                  // seconds of delay still to run
};

extern AlertInfo ALERT_info[ALERT_MAX_COUNT];

extern uint16_t active_alert_count;
extern uint16_t active_warning_count;
extern uint16_t active_information_count;
extern uint16_t unacknowledged_count;
extern uint8_t ALERT_detect_alerts;
// The alert the next scan step evaluates.
extern uint16_t ALERT_scan_index;
inline auto& ALERT_scan_position = ALERT_scan_index;

// Power-up: log start-up, detection on, every alert unregistered, counters 0, tick handler added.
void ALERT_Init();
// Power-down: every alert inactive and acknowledged in RAM, buzzer timers stopped, tick handler
// removed, summary alarm off. The counters are left as they are.
void ALERT_Exit();
// An invalid category is reported and nothing is stored.
void ALERT_Register(AlertID alert_ID, uint16_t text_ID, uint8_t category, AlertDetector detector);
// Takes the alert out of the unacknowledged count (by one) and the active counts, clears it and
// empties its slot; its logged entries keep their acknowledgement state.
void ALERT_Unregister(AlertID alert_ID);
void ALERT_SetDetection(uint8_t enabled);
uint8_t ALERT_IsDetectionEnabled();
// The one-second tick: every running delay counts down.
void ALERT_Tick();
// One scan step per main-loop pass, then the indicators.
void ALERT_Run();
void ALERT_Set(AlertID alert_ID);
void ALERT_Clear(AlertID alert_ID);
bool ALERT_IsActive(AlertID alert_ID);
bool ALERT_IsAcknowledged(AlertID alert_ID);
bool ALERT_IsCategoryActive(uint8_t category);
uint16_t ALERT_GetActiveCount();
uint16_t ALERT_GetUnacknowledgedCount();

// For the engine's own modules: whether an ID is in range (reported when not), and an alert's
// category record.
bool ALERT_IsValidID(uint32_t alert_ID);
const AlertCategory& ALERT_CategoryOf(const AlertInfo& alert);
// Sets the warning and information counts from the alerts that are active.
void ALERT_RecountActiveKinds();
// Lowers a counter by one without passing 0.
void ALERT_CountDown(uint16_t& counter);
