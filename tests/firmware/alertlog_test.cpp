// The alert log in the EEPROM: blank start, both rings wrapping, reading back, acknowledgement
// across the wrap, clear times, log reset and a damaged header.
#include <gtest/gtest.h>

#include "alert_fixture.h"

namespace {

using AlertLog = AlertFixture;

// Appends an entry of alert `id` (category E, in the alarm log, unacknowledged) whose snapshot
// carries `marker` in its T1.
void Append(uint32_t id, int16_t marker = 0)
{
    // Zeroed first, so fields not set below, such as the text tag and the set time, are 0 in the
    // stored entry.
    AlertLogRecord record{};
    record.entry.ID = id;
    record.entry.Category = ALERT_CATEGORY_E;
    record.entry.InAlarmLog = 1;
    record.entry.Unacknowledged = 1;
    // All 0xFF means the alert has not been cleared yet; ALERT_LogClearTime later replaces it.
    record.info.ClearTime = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    record.info.T1 = marker;
    // Writes to the log directly, without registering or activating an alert. A test that needs
    // the engine's unacknowledged counters sets them itself.
    ALERT_LogEvent(record);
}

TEST_F(AlertLog, FirstActivationAfterABlankEepromLandsInSlotZero)
{
    variable.DATE_YEAR = 9;
    variable.DATE_HOUR = 13;
    Raise(aID_HIGH_Tf_ERROR, ALERT_CATEGORY_E);
    // The header words are the entry count, the entry start, the snapshot count and the snapshot
    // start. Both EEPROM banks must carry the same header.
    EXPECT_EQ(StoredHeader(1), (std::vector<uint16_t>{1, 0, 1, 0}));
    EXPECT_EQ(StoredHeader(2), (std::vector<uint16_t>{1, 0, 1, 0}));
    const AlertLogEntry entry = StoredEntry(0);
    EXPECT_EQ(+entry.ID, aID_HIGH_Tf_ERROR);
    EXPECT_EQ(entry.Category, ALERT_CATEGORY_E);
    EXPECT_TRUE(entry.InAlarmLog && entry.Unacknowledged);
    EXPECT_EQ(+entry.TextTag, aID_HIGH_Tf_ERROR + 123);
    EXPECT_EQ(entry.SetTime.Year, 9);
    EXPECT_EQ(entry.SetTime.Hour, 13);
}

TEST_F(AlertLog, EntryRingWrapsAfter1135AndReadsNewestFirst)
{
    // Runs one past the ring size: 1136 entries with ids 0 to 1135. The last one overwrites id 0
    // in slot 0, which moves the start to slot 1.
    for (uint32_t n = 0; n <= ALERT_LOG_SIZE; ++n) {
        Append(n);
    }
    EXPECT_EQ(ALERT_log_count, ALERT_LOG_SIZE);
    EXPECT_EQ(ALERT_log_start, 1);
    EXPECT_EQ(ALERT_alarm_log_count, ALERT_LOG_SIZE);
    // The snapshot ring has wrapped many times: 1136 = 56 * 20 + 16, so its oldest snapshot is in
    // slot 16.
    EXPECT_EQ(StoredHeader(1), (std::vector<uint16_t>{ALERT_LOG_SIZE, 1, 20, 16}));
    AlertLogRecord record;
    ASSERT_TRUE(ALERT_GetLogEntry(&record, 0, 0));
    EXPECT_EQ(+record.entry.ID, ALERT_LOG_SIZE);
    EXPECT_EQ(+StoredEntry(0).ID, ALERT_LOG_SIZE);
    // Index 0 is the newest entry, so 1134 is the oldest one left: id 1, since id 0 was
    // overwritten.
    ASSERT_TRUE(ALERT_GetLogEntry(&record, 1, 1134));
    EXPECT_EQ(+record.entry.ID, 1u);
    EXPECT_FALSE(ALERT_GetLogEntry(&record, 0, ALERT_LOG_SIZE));
}

TEST_F(AlertLog, SnapshotRingKeepsTheTwentyNewest)
{
    // 21 entries carry the markers 1000 to 1020, one more than the snapshot ring holds, while the
    // entry ring is still far from full.
    for (int n = 0; n < 21; ++n) {
        Append(static_cast<uint32_t>(n), static_cast<int16_t>(1000 + n));
    }
    EXPECT_EQ(ALERT_extended_log_count, 20);
    EXPECT_EQ(ALERT_extended_log_start, 1);
    AlertExtendedInfo slot0;
    std::memcpy(&slot0, EXTEEPROM_buffer1 + EE_ALERTLOG_EXTENDED_INFO_START_ADDR, sizeof slot0);
    EXPECT_EQ(+slot0.T1, 1020);  // the 21st reused the first slot
    AlertLogRecord record;
    ASSERT_TRUE(ALERT_GetLogEntry(&record, 0, 0));
    EXPECT_EQ(+record.entry.ID, 20u);
    EXPECT_EQ(+record.info.T1, 1020);
    // Index 19 is the oldest entry that still has its snapshot: id 1 with marker 1001.
    ASSERT_TRUE(ALERT_GetLogEntry(&record, 0, 19));
    EXPECT_EQ(+record.info.T1, 1001);
    // The entry with id 0 can still be read, but its snapshot was overwritten. The read succeeds
    // and fills the snapshot with 0xFF rather than returning the one that replaced it.
    ASSERT_TRUE(ALERT_GetLogEntry(&record, 0, 20));
    AlertExtendedInfo none;
    std::memset(&none, 0xFF, sizeof none);
    EXPECT_EQ(std::memcmp(&record.info, &none, sizeof none), 0);
}

TEST_F(AlertLog, AcknowledgeWalksBackAcrossTheWrap)
{
    ALERT_Register(aID_HIGH_T8_ERROR, 1, ALERT_CATEGORY_E, nullptr);
    // 1140 entries, so n = 1135 to 1139 reuse slots 0 to 4. The alert's two entries are n = 1138
    // in slot 3 and n = 1130 in slot 1130; the other entries belong to alert 300.
    for (uint32_t n = 0; n < ALERT_LOG_SIZE + 5; ++n) {
        Append(n == ALERT_LOG_SIZE + 3 || n == 1130 ? aID_HIGH_T8_ERROR : 300);
    }
    // Start 5: slot 3 is the newest-but-one entry, slot 1130 lies behind the wrap.
    ALERT_info[aID_HIGH_T8_ERROR].Unacknowledged = 2;
    // Set by hand to match the two entries, because Append leaves the counters alone.
    // Acknowledging has to find both entries and bring the total back to 0.
    unacknowledged_count = 2;
    ALERT_Acknowledge(aID_HIGH_T8_ERROR);
    EXPECT_FALSE(StoredEntry(3).Unacknowledged);
    EXPECT_FALSE(StoredEntry(1130).Unacknowledged);
    EXPECT_TRUE(StoredEntry(4).Unacknowledged);
    EXPECT_EQ(unacknowledged_count, 0);
}

TEST_F(AlertLog, AcknowledgeLatestTakesOnlyTheNewestAlertsEntries)
{
    Raise(static_cast<AlertID>(12), ALERT_CATEGORY_L);
    ALERT_Clear(static_cast<AlertID>(12));
    Raise(static_cast<AlertID>(255), ALERT_CATEGORY_L);
    ALERT_Clear(static_cast<AlertID>(255));
    // The clear restarted the delay, so it is skipped again to log a second occurrence of the same
    // alert. Slot 0 now holds alert 12, and slots 1 and 2 hold alert 255.
    ALERT_info[255].Timer = 0;
    ALERT_Set(static_cast<AlertID>(255));
    // The newest unacknowledged entry selects the alert, and both of its occurrences are then
    // acknowledged. Alert 12 keeps its entry and becomes the latest unacknowledged one.
    ALERT_AcknowledgeLatest();
    EXPECT_TRUE(ALERT_IsAcknowledged(static_cast<AlertID>(255)));
    EXPECT_FALSE(StoredEntry(1).Unacknowledged || StoredEntry(2).Unacknowledged);
    EXPECT_TRUE(StoredEntry(0).Unacknowledged);
    EXPECT_EQ(unacknowledged_count, 1);
    AlertLogRecord record;
    ASSERT_TRUE(ALERT_GetLatestUnacknowledged(&record));
    EXPECT_EQ(+record.entry.ID, 12u);
}

TEST_F(AlertLog, ClearTimeGoesToTheNewestOccurrenceAmongTheTwentyNewest)
{
    ALERT_Register(aID_HIGH_T8_ERROR, 1, ALERT_CATEGORY_E, nullptr);
    Append(aID_HIGH_T8_ERROR);
    Append(aID_HIGH_T8_ERROR);
    Append(300);
    ALERT_LogClearTime(aID_HIGH_T8_ERROR, AlertTime{9, 5, 25, 12, 30, 0});
    AlertLogRecord record;
    // Index 0 is alert 300, index 1 the alert's newer occurrence and index 2 its older one. Only
    // the newer one may receive the time.
    ALERT_GetLogEntry(&record, 0, 1);
    EXPECT_EQ(record.info.ClearTime.Minute, 30);
    ALERT_GetLogEntry(&record, 0, 2);
    EXPECT_EQ(record.info.ClearTime.Minute, 0xFF);
    // Twenty more entries take over the whole snapshot ring, so no snapshot of the alert remains.
    for (int n = 0; n < 20; ++n) {
        Append(300);
    }
    // The bytes from the start of the snapshots up to the first entry. Clearing now must leave
    // them unchanged; a write here would put the time into a snapshot of alert 300.
    const std::vector<uint8_t> before(EXTEEPROM_buffer1 + EE_ALERTLOG_EXTENDED_INFO_START_ADDR,
                                      EXTEEPROM_buffer1 + EE_ALERTLOG_START_ADDR);
    ALERT_LogClearTime(aID_HIGH_T8_ERROR, AlertTime{9, 5, 25, 12, 31, 0});
    EXPECT_EQ(before, std::vector<uint8_t>(EXTEEPROM_buffer1 + EE_ALERTLOG_EXTENDED_INFO_START_ADDR,
                                           EXTEEPROM_buffer1 + EE_ALERTLOG_START_ADDR));
}

TEST_F(AlertLog, ResetKeepsOrErasesTheHistory)
{
    Raise(aID_HIGH_T8_ERROR, ALERT_CATEGORY_E);
    Raise(aID_HIGH_T8_T9_DELTA_WARNING, ALERT_CATEGORY_L);
    // Removes by kind: the warning in slot 1 loses its alarm log flag and the alarm in slot 0
    // keeps it.
    ALERT_RemoveFromLog(ALERT_KIND_WARNING);
    EXPECT_FALSE(StoredEntry(1).InAlarmLog);
    EXPECT_TRUE(StoredEntry(0).InAlarmLog);

    // With 0 the entries stay in the history but leave the alarm log, and none of them is offered
    // as unacknowledged any more.
    ALERT_ResetLog(0);
    EXPECT_EQ(ALERT_GetHistoryCount(), 2);
    EXPECT_EQ(ALERT_GetLogCount(), 0);
    EXPECT_FALSE(StoredEntry(0).InAlarmLog);
    AlertLogRecord record;
    EXPECT_FALSE(ALERT_GetLatestUnacknowledged(&record));

    // With 1 the history is emptied by zeroing the header in both banks; the entries themselves
    // are not overwritten.
    ALERT_ResetLog(1);
    EXPECT_EQ(ALERT_GetHistoryCount(), 0);
    EXPECT_EQ(StoredHeader(2), (std::vector<uint16_t>{0, 0, 0, 0}));
    EXPECT_EQ(+StoredEntry(1).ID, aID_HIGH_T8_T9_DELTA_WARNING);  // the bytes stay
}

TEST_F(AlertLog, StartUpRecountsTheAlarmLogAndAcknowledgesStoredEntries)
{
    Raise(aID_HIGH_T8_ERROR, ALERT_CATEGORY_E);
    Raise(aID_HIGH_T6_ERROR, ALERT_CATEGORY_E);
    Raise(aID_HIGH_T6_2_ERROR, ALERT_CATEGORY_E);
    // Takes the three alarms raised so far out of the alarm log, so only the fourth, raised
    // afterwards, carries the flag.
    ALERT_RemoveFromLog(ALERT_KIND_ALARM);
    Raise(aID_HIGH_Tf_ERROR, ALERT_CATEGORY_E);
    // Restarts the engine over the same images. The header has no word for the alarm log count, so
    // start-up must get it from the flags of the stored entries: 1 of 4.
    ALERT_Exit();
    ALERT_Init();
    EXPECT_EQ(ALERT_GetHistoryCount(), 4);
    EXPECT_EQ(ALERT_GetLogCount(), 1);
    EXPECT_EQ(unacknowledged_count, 0);
    for (uint16_t slot = 0; slot < 4; ++slot) {
        EXPECT_FALSE(StoredEntry(slot).Unacknowledged);
    }
}

TEST_F(AlertLog, BlankHeaderErasesTheLogArea)
{
    Append(7);
    const uint16_t blank = ALERT_LOG_BLANK;
    // Only the first header word, the entry count, is overwritten; that alone must mark the log as
    // blank.
    EXTEEPROM_WriteBoth(EE_ALERTLOG_HEADER_ADDR, &blank, sizeof blank);
    ALERT_Exit();
    ALERT_Init();
    EXPECT_EQ(ALERT_log_count, 0);
    // Unlike a log reset, this start-up clears the stored bytes too: id 7 is gone, and the second
    // bank reads 0 at the end of the log area.
    EXPECT_EQ(+StoredEntry(0).ID, 0u);
    EXPECT_EQ(EXTEEPROM_buffer2[0x7FFF], 0);
}

TEST_F(AlertLog, DamagedHeaderIsReportedAndTheLogStartsEmptyWithTheImageUntouched)
{
    // The words follow the header's order: entry count, entry start, snapshot count, snapshot
    // start. Each case breaks one rule of a valid header.
    struct Case {
        uint16_t words[4];
    };
    const Case cases[] = {
        {{1136, 0, 20, 0}},   // more entries than the ring holds
        {{10, 1135, 10, 0}},  // start outside the ring
        {{30, 0, 21, 0}},     // more snapshots than their ring holds
        {{30, 0, 20, 20}},    // snapshot start outside its ring
        {{3, 0, 5, 0}},       // more snapshots than entries
    };
    Append(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[0]);
        EXTEEPROM_WriteBoth(EE_ALERTLOG_HEADER_ADDR, c.words, sizeof c.words);
        // Taken after the damaged header is written, so the comparison below also proves that
        // start-up does not repair the header in the image.
        const std::vector<uint8_t> before(EXTEEPROM_buffer1 + EE_ALERTLOG_HEADER_ADDR, EXTEEPROM_buffer1 + 0x8000);
        ALERT_Exit();
        ALERT_Init();
        EXPECT_EQ(TakeReports(), std::vector<std::string>{"message Alert log header damaged: the log starts empty."});
        // Only the state in memory starts from zero; the damaged header stays stored until the
        // next entry is logged.
        EXPECT_EQ(ALERT_log_count, 0);
        EXPECT_EQ(ALERT_log_start, 0);
        EXPECT_EQ(ALERT_extended_log_count, 0);
        EXPECT_EQ(ALERT_extended_log_start, 0);
        EXPECT_EQ(before, std::vector<uint8_t>(EXTEEPROM_buffer1 + EE_ALERTLOG_HEADER_ADDR, EXTEEPROM_buffer1 + 0x8000));
        // The next activation starts a sound log.
        Append(8);
        // The entry went to slot 0 and replaced the damaged header in both banks, which also gives
        // the next case a valid log to damage.
        EXPECT_EQ(StoredHeader(1), (std::vector<uint16_t>{1, 0, 1, 0}));
        EXPECT_EQ(StoredHeader(2), (std::vector<uint16_t>{1, 0, 1, 0}));
    }
}

}  // namespace
