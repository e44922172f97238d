// The alert log in the EEPROM: every activation as a 13-byte entry in a ring of 1135 (the
// alarm history), the 20 newest with an 81-byte snapshot of the plant and their clear time,
// the in-log flag behind the user's alarm log, and each occurrence's acknowledgement.
#pragma once

#include <cstdint>

#include "core/alert/alert.h"

constexpr uint16_t ALERT_LOG_SIZE = 1135;
constexpr uint16_t ALERT_EXTENDED_LOG_SIZE = 20;
constexpr uint16_t EE_ALERTLOG_HEADER_ADDR = 0x4000;
constexpr uint16_t EE_ALERTLOG_EXTENDED_INFO_START_ADDR = 0x4008;
constexpr uint16_t EE_ALERTLOG_START_ADDR = 0x465C;
constexpr uint16_t EE_ALERTLOG_END_ADDR = 0x8000;  // the log area runs to the end of the bank
constexpr uint16_t ALERT_LOG_BLANK = 0xFFFF;        // entry count of a blank EEPROM

#pragma pack(push, 1)

struct AlertTime {
    uint8_t Year;  // two digits
    uint8_t Month;
    uint8_t Day;
    uint8_t Hour;
    uint8_t Minute;
    uint8_t Second;
};

struct AlertLogEntry {
    uint32_t ID;
    uint8_t Category : 5;
    uint8_t InAlarmLog : 1;
    uint8_t Unacknowledged : 1;
    uint8_t : 1;
    uint16_t TextTag;
    AlertTime SetTime;
};

// One heat-pump unit in a snapshot; Outputs holds, bit 0 to 7, G2, G3, RLP, RHP, Q31, Q21,
// E111 and E112.
struct AlertUnitSnapshot {
    int16_t T6, T8, T9, T10, T11, T12;
    uint8_t Compressor;
    uint8_t Outputs;
};

struct AlertExtendedInfo {
    AlertTime ClearTime;  // all 0xFF until the alert is cleared
    uint8_t G1AndLimitation;  // bit 0 E11.G1, bits 1-7 additional-heat limitation / 10
    int16_t T1;
    int16_t HeatingSetpoint;
    int16_t T2;
    int16_t DhwT3WithOffset;
    int16_t DhwT3;
    int16_t DhwSetpoint;
    int16_t DhwE42T3;
    int16_t T5;
    int16_t RoomSetpoint;
    AlertUnitSnapshot Unit[4];
};

// An entry followed by its snapshot, as the log hands them over.
struct AlertLogRecord {
    AlertLogEntry entry;
    AlertExtendedInfo info;
};

#pragma pack(pop)

static_assert(sizeof(AlertLogEntry) == 13);
static_assert(sizeof(AlertExtendedInfo) == 81);
static_assert(sizeof(AlertLogRecord) == 94);
static_assert(EE_ALERTLOG_EXTENDED_INFO_START_ADDR + ALERT_EXTENDED_LOG_SIZE * sizeof(AlertExtendedInfo) ==
              EE_ALERTLOG_START_ADDR);
static_assert(EE_ALERTLOG_START_ADDR + ALERT_LOG_SIZE * sizeof(AlertLogEntry) == EE_ALERTLOG_END_ADDR - 1);

// RAM copies of the header words, written through on every change.
extern uint16_t ALERT_log_count;
extern uint16_t ALERT_log_start;
extern uint16_t ALERT_extended_log_count;
extern uint16_t ALERT_extended_log_start;
// Stored entries that belong to the user's alarm log.
extern uint16_t ALERT_alarm_log_count;

// Start-up: loads and checks the header, erases a blank log, recounts the alarm log and marks
// every stored occurrence acknowledged.
void ALERT_InitLog();
// Appends an entry and its snapshot.
void ALERT_LogEvent(const AlertLogRecord& record);
// Writes the clear time into the snapshot of the newest logged occurrence of the alert, when
// that occurrence is among the 20 newest entries.
void ALERT_LogClearTime(uint32_t alert_ID, const AlertTime& time);
// The n-th newest entry (0 newest) and its snapshot (0xFF when it has none); false when n is
// not below the alarm-log count (alarm_log_only) or the stored count.
bool ALERT_GetLogEntry(AlertLogRecord* destination, uint8_t alarm_log_only, uint16_t n);
bool ALERT_GetLatestUnacknowledged(AlertLogRecord* destination);
// Acknowledges the alert's unacknowledged occurrences, newest first.
void ALERT_Acknowledge(AlertID alert_ID);
// Acknowledges the newest unacknowledged occurrence and the others of the same alert.
void ALERT_AcknowledgeLatest();
uint16_t ALERT_GetLogCount();
uint16_t ALERT_GetHistoryCount();
// Takes the entries of one kind (409, 404, 403; -1 every kind) out of the alarm log.
void ALERT_RemoveFromLog(int16_t kind);
// 1 erases the history; 0 empties the alarm log and keeps the history.
void ALERT_ResetLog(uint8_t erase_history);
