// The alert engine: which of the controller's 330 alerts are registered, waiting out their
// delay, active and unacknowledged; it raises and ends them for their owners or by polling
// their detectors, logs every activation (alertlog.h) and drives the status LED, the buzzer
// and the summary-alarm output (alertsignal.h).
#pragma once

#include <cstdint>

constexpr uint16_t ALERT_MAX_COUNT = 330;
constexpr uint8_t ALERT_CATEGORY_COUNT = 26;

// Alert identifiers: the numbers are fixed by the modules that register them; these are the
// ones the code names.
enum AlertID : uint16_t {
    aID_SENSOR_GT1_LOW_ERROR = 0,
    aID_SENSOR_GT1_HIGH_ERROR = 1,
    aID_SENSOR_GT2_LOW_ERROR = 2,
    aID_SENSOR_GT2_HIGH_ERROR = 3,
    aID_SENSOR_GT3_LOW_ERROR = 4,
    aID_SENSOR_GT3_HIGH_ERROR = 5,
    aID_SENSOR_GT5_LOW_ERROR = 6,
    aID_SENSOR_GT5_HIGH_ERROR = 7,
    aID_SENSOR_GT6_LOW_ERROR = 8,
    aID_SENSOR_GT6_HIGH_ERROR = 9,
    aID_SENSOR_GT8_LOW_ERROR = 12,
    aID_SENSOR_GT8_HIGH_ERROR = 13,
    aID_SENSOR_GT9_LOW_ERROR = 16,
    aID_SENSOR_GT9_HIGH_ERROR = 17,
    aID_SENSOR_GT10_LOW_ERROR = 20,
    aID_SENSOR_GT10_HIGH_ERROR = 21,
    aID_SENSOR_GT11_LOW_ERROR = 24,
    aID_SENSOR_GT11_HIGH_ERROR = 25,
    aID_SENSOR_GT12_LOW_ERROR = 28,
    aID_SENSOR_GT12_HIGH_ERROR = 29,
    aID_SENSOR_GT71_1_HIGH_ERROR = 34,
    aID_SENSOR_GT71_1_LOW_ERROR = 35,
    aID_HIGH_T8_ERROR = 63,
    aID_HIGH_T8_T9_DELTA_WARNING = 65,
    aID_HIGH_Tf_ERROR = 80,
    aID_HIGH_T6_ERROR = 99,
    aID_HIGH_T6_2_ERROR = 100,
    aID_FOURWAYVALVE_DELTA_ERROR = 111,
    aID_FOURWAYVALVE_DELTA_ERROR_2 = 112,
    aID_ADDITIONAL_HIGH_T8 = 115,
    aID_ADDITIONAL_HIGH_T8_2 = 116,
    aID_HIGH_T8_T9_2_DELTA_WARNING = 138,
    aID_HIGH_T10_T11_DELTA_ERROR = 140,
    aID_HIGH_T10_T11_2_DELTA_ERROR = 141,
    aID_SCREED_DRYING_SETPOINT_ERROR = 142,
    aID_TOO_MANY_GT8_HIGH_WARNINGS = 149,
    aID_E23_HIGH_T8_ERROR = 225,
    aID_E24_HIGH_T8_ERROR = 226,
    aID_E23_TOO_MANY_T8_HIGH_WARNINGS = 229,
    aID_E24_TOO_MANY_T8_HIGH_WARNINGS = 230,
};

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
