// The alert engine: delays, latched and self-acknowledging alerts, counters, scan, invalid
// input and the leaks an unregistration must not leave.
#include <gtest/gtest.h>

#include "alert_fixture.h"
#include "core/alert/alertsignal.h"

namespace {

using AlertEngine = AlertFixture;

// Seconds of continuous reports before the alert becomes active.
TEST_F(AlertEngine, AlertBecomesActiveAfterItsCategoryDelayAndAClearRestartsIt)
{
    // delay counts rounds of one report followed by one tick. With 5, the reports of rounds one to
    // five find the alert inactive, and the report after the fifth tick activates it.
    struct Case {
        uint8_t category;
        int delay;
    };
    for (const Case& c : {Case{ALERT_CATEGORY_A, 5}, Case{ALERT_CATEGORY_K, 2}, Case{ALERT_CATEGORY_M, 0},
                          Case{ALERT_CATEGORY_Z, 0}}) {
        SCOPED_TRACE(c.category);
        const AlertID id = aID_HIGH_T8_ERROR;
        ALERT_Register(id, 77, c.category, nullptr);
        // The report comes before the tick, so the last check here runs with one second of the
        // delay left. A delay of 0 skips the loop, and the single report further down has to
        // activate the alert at once.
        for (int second = 0; second < c.delay; ++second) {
            ALERT_Set(id);
            EXPECT_FALSE(ALERT_IsActive(id));
            ALERT_Tick();
        }
        if (c.delay > 1) {
            // The delay has fully run out by now, but no report has seen that yet. The clear must
            // throw the elapsed time away, or the next report would activate the alert.
            ALERT_Clear(id);  // the condition ended: the whole delay again
            ALERT_Tick();
            ALERT_Set(id);
            EXPECT_FALSE(ALERT_IsActive(id));
            // Starts at 1 because the tick straight after the clear already counts towards the new
            // delay: for category A, 1 + 4 ticks make 5. No reports are made in between, so the
            // ticks alone run the delay down.
            for (int second = 1; second < c.delay; ++second) {
                ALERT_Tick();
            }
        }
        ALERT_Set(id);
        EXPECT_TRUE(ALERT_IsActive(id));
        // The next case registers the same alert under another category and must begin with it
        // inactive.
        ALERT_Unregister(id);
    }
}

TEST_F(AlertEngine, ClearingEndsAlertsByTheirCategoryFlags)
{
    // Latched: stays active until acknowledged, then ends at the next clear.
    Raise(aID_HIGH_T6_ERROR, ALERT_CATEGORY_A);
    ALERT_Clear(aID_HIGH_T6_ERROR);
    EXPECT_TRUE(ALERT_IsActive(aID_HIGH_T6_ERROR));
    ALERT_Acknowledge(aID_HIGH_T6_ERROR);
    // Acknowledging does not end a latched alert by itself; it only allows the next clear to do
    // so.
    EXPECT_TRUE(ALERT_IsActive(aID_HIGH_T6_ERROR));
    ALERT_Clear(aID_HIGH_T6_ERROR);
    EXPECT_FALSE(ALERT_IsActive(aID_HIGH_T6_ERROR));

    // Self-acknowledging: ends and is acknowledged, in the log too.
    Raise(aID_HIGH_T8_T9_DELTA_WARNING, ALERT_CATEGORY_I);
    ALERT_Clear(aID_HIGH_T8_T9_DELTA_WARNING);
    EXPECT_FALSE(ALERT_IsActive(aID_HIGH_T8_T9_DELTA_WARNING));
    EXPECT_TRUE(ALERT_IsAcknowledged(aID_HIGH_T8_T9_DELTA_WARNING));
    // Slot 1, because this was the second alert to be logged.
    EXPECT_FALSE(StoredEntry(1).Unacknowledged);

    // Neither flag: ends at once but stays unacknowledged.
    Raise(aID_HIGH_T6_2_ERROR, ALERT_CATEGORY_L);
    ALERT_Clear(aID_HIGH_T6_2_ERROR);
    EXPECT_FALSE(ALERT_IsActive(aID_HIGH_T6_2_ERROR));
    EXPECT_FALSE(ALERT_IsAcknowledged(aID_HIGH_T6_2_ERROR));

    // The three alerts have all ended. The first was acknowledged by hand and the second by its
    // own clear, which leaves one unacknowledged occurrence, the category L one.
    EXPECT_EQ(active_alert_count, 0);
    EXPECT_EQ(active_warning_count, 0);
    EXPECT_EQ(unacknowledged_count, 1);
}

TEST_F(AlertEngine, CountersFollowActiveWarningsAndInformationAndASecondSetLogsNothing)
{
    Raise(aID_HIGH_T8_T9_DELTA_WARNING, ALERT_CATEGORY_J);
    Raise(aID_SCREED_DRYING_SETPOINT_ERROR, ALERT_CATEGORY_Y);
    Raise(aID_HIGH_Tf_ERROR, ALERT_CATEGORY_E);
    // The alert is already active, so this report must add neither a log entry nor a count; the
    // history stays at the three raised above.
    ALERT_Set(aID_HIGH_Tf_ERROR);
    EXPECT_EQ(ALERT_GetHistoryCount(), 3);
    EXPECT_EQ(active_alert_count, 3);
    // The active count covers all three kinds, while warnings and information are also counted
    // apart. Clearing the warning therefore lowers both the warning count and the total.
    EXPECT_EQ(active_warning_count, 1);
    EXPECT_EQ(active_information_count, 1);
    EXPECT_TRUE(ALERT_IsCategoryActive(ALERT_CATEGORY_Y));
    EXPECT_FALSE(ALERT_IsCategoryActive(ALERT_CATEGORY_X));
    ALERT_Clear(aID_HIGH_T8_T9_DELTA_WARNING);
    EXPECT_EQ(active_warning_count, 0);
    EXPECT_EQ(active_alert_count, 2);
}

TEST_F(AlertEngine, UnacknowledgedOccurrencesSaturateAt255)
{
    // Category L ends at the clear without being acknowledged, so each round below adds a fresh
    // unacknowledged occurrence.
    ALERT_Register(aID_HIGH_T8_ERROR, 1, ALERT_CATEGORY_L, nullptr);  // ends unacknowledged
    for (int i = 0; i < 300; ++i) {
        // The timer is zeroed in each round because a clear restarts the category's delay, which
        // would hold back the next activation.
        ALERT_info[aID_HIGH_T8_ERROR].Timer = 0;
        ALERT_Set(aID_HIGH_T8_ERROR);
        ALERT_Clear(aID_HIGH_T8_ERROR);
    }
    // After 300 occurrences both the alert's own counter and the total stop at 255 instead of
    // wrapping to 44. The log is not bound by that limit and holds 300 entries.
    EXPECT_EQ(ALERT_info[aID_HIGH_T8_ERROR].Unacknowledged, 255);
    EXPECT_EQ(unacknowledged_count, 255);
    EXPECT_EQ(ALERT_GetHistoryCount(), 300);
}

TEST_F(AlertEngine, InvalidCategoryOrIdIsReportedAndChangesNothing)
{
    ALERT_Register(aID_HIGH_T8_ERROR, 55, ALERT_CATEGORY_COUNT, nullptr);
    EXPECT_EQ(ALERT_info[aID_HIGH_T8_ERROR].TextTag, 0);
    EXPECT_EQ(ALERT_info[aID_HIGH_T8_ERROR].Timer, 0);
    // The first value past the valid range, so an off-by-one in the bounds check would show.
    const auto outside = static_cast<AlertID>(ALERT_MAX_COUNT);
    ALERT_Set(outside);
    ALERT_Clear(outside);
    EXPECT_FALSE(ALERT_IsActive(outside));
    EXPECT_FALSE(ALERT_IsAcknowledged(outside));
    EXPECT_EQ(ALERT_GetHistoryCount(), 0);
    const std::string outside_id = "assert alert_ID < ALERT_MAX_COUNT";
    // One report for the refused registration, then one each for the set, the clear and the two
    // queries, in call order.
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"assert category < ALERT_CATEGORY_COUNT", outside_id,
                                                      outside_id, outside_id, outside_id}));
}

// Unregistering ends what an alert holds in the engine; what the log says of it stays.
TEST_F(AlertEngine, UnregisteringLeavesNothingCountedAndTheLogAsItWas)
{
    variable.SUMMARY_ALARM_MODE = 1;
    Raise(aID_HIGH_T6_ERROR, ALERT_CATEGORY_A);
    ALERT_Clear(aID_HIGH_T6_ERROR);  // latched: still active and unacknowledged
    Raise(aID_HIGH_T8_T9_DELTA_WARNING, ALERT_CATEGORY_K);
    Raise(aID_HIGH_T6_2_ERROR, ALERT_CATEGORY_E);
    // This alert is still latched and the next one still set, so unregistering has to take both
    // out of the active, warning and unacknowledged counts. Only the category E alert remains
    // counted.
    ALERT_Unregister(aID_HIGH_T6_ERROR);
    ALERT_Unregister(aID_HIGH_T8_T9_DELTA_WARNING);
    EXPECT_EQ(active_alert_count, 1);
    EXPECT_EQ(active_warning_count, 0);
    EXPECT_EQ(unacknowledged_count, 1) << "the alert still registered";
    // Unregistering does not acknowledge: the entries of the two removed alerts keep their flag,
    // though the engine no longer counts them.
    for (uint16_t slot = 0; slot < 3; ++slot) {
        EXPECT_TRUE(StoredEntry(slot).Unacknowledged) << slot;
    }
    ALERT_Clear(aID_HIGH_T6_2_ERROR);
    ALERT_UpdateSummaryAlarm();
    EXPECT_EQ(variable.HW_SUMMARY_ALARM, 0);
}

TEST_F(AlertEngine, ErasingTheHistoryWhileAWarningIsActiveNeverWrapsTheCounters)
{
    variable.SUMMARY_ALARM_MODE = 1;
    Raise(aID_HIGH_T8_T9_DELTA_WARNING, ALERT_CATEGORY_I);
    // Erases the stored history while the warning is still active. The active counters must
    // survive this, because the clear below counts the warning down from 1 to 0; from an already
    // zeroed counter it would go below zero.
    ALERT_ResetLog(1);
    EXPECT_EQ(active_warning_count, 1);
    ALERT_Clear(aID_HIGH_T8_T9_DELTA_WARNING);
    EXPECT_EQ(active_warning_count, 0);
    EXPECT_EQ(active_alert_count, 0);
    ALERT_UpdateSummaryAlarm();
    EXPECT_EQ(variable.HW_SUMMARY_ALARM, 0);
}

// Shared with Detector, which takes no arguments. It keeps its value between tests, so a test sets
// it before running the scan.
bool condition_holds = false;
bool Detector()
{
    return condition_holds;
}

TEST_F(AlertEngine, ScanEvaluatesOneAlertPerPassAndDetectionOffStopsEverything)
{
    // Category M has no delay, so the first evaluation that finds the condition true activates the
    // alert.
    ALERT_Register(aID_HIGH_T6_ERROR, 5, ALERT_CATEGORY_M, Detector);
    condition_holds = true;
    // The scan starts at alert 0 and takes one alert per pass, so these passes cover just the ids
    // below this one. The next pass evaluates it and moves the position one further.
    for (int pass = 0; pass < aID_HIGH_T6_ERROR; ++pass) {
        ALERT_Run();
    }
    EXPECT_FALSE(ALERT_IsActive(aID_HIGH_T6_ERROR));
    ALERT_Run();
    EXPECT_TRUE(ALERT_IsActive(aID_HIGH_T6_ERROR));
    EXPECT_EQ(ALERT_scan_position, aID_HIGH_T6_ERROR + 1);

    ALERT_SetDetection(0);
    condition_holds = false;
    // Puts the scan back on the alert, whose condition is now false. If the pass still evaluated
    // it, the alert would end and the index would move on.
    ALERT_scan_index = aID_HIGH_T6_ERROR;
    ALERT_Run();
    ALERT_Clear(aID_HIGH_T6_ERROR);
    Raise(aID_HIGH_T8_ERROR, ALERT_CATEGORY_M);
    EXPECT_TRUE(ALERT_IsActive(aID_HIGH_T6_ERROR));
    EXPECT_EQ(ALERT_scan_index, aID_HIGH_T6_ERROR);
    EXPECT_FALSE(ALERT_IsActive(aID_HIGH_T8_ERROR));
    // The ignored report left no occurrence to acknowledge, and the history still holds only the
    // activation from before detection was switched off.
    EXPECT_TRUE(ALERT_IsAcknowledged(aID_HIGH_T8_ERROR));
    EXPECT_EQ(ALERT_GetHistoryCount(), 1);
}

}  // namespace
