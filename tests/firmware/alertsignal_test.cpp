// The alert indicators: LED status and mode per brand, the buzzer's delay, interval and block
// window, and the summary-alarm output.
#include <gtest/gtest.h>

#include "alert_fixture.h"
#include "core/alert/alertsignal.h"
#include "core/buzzer.h"
#include "core/led.h"

namespace {

using AlertSignals = AlertFixture;

// Brand decides the colour and whether acknowledgement shows. Brand 1 blinks green both before and
// after it, while brands 4 and 7 go from blinking to steady red.
TEST_F(AlertSignals, LedModeFollowsStatusAndBrand)
{
    struct Case {
        uint8_t brand;
        uint8_t category;
        bool acknowledge;
        // 2 for an unacknowledged alert, 1 once it is acknowledged, 0 when the brand does not
        // signal the category.
        uint8_t status;
        uint8_t mode;
    };
    const Case cases[] = {
        {1, ALERT_CATEGORY_A, false, 2, LED_MODE_GREEN | LED_MODE_BLINK},
        {1, ALERT_CATEGORY_A, true, 1, LED_MODE_GREEN | LED_MODE_BLINK},
        {4, ALERT_CATEGORY_I, false, 2, LED_MODE_RED | LED_MODE_BLINK},
        {4, ALERT_CATEGORY_E, true, 1, LED_MODE_RED},
        {4, ALERT_CATEGORY_Y, false, 0, LED_MODE_GREEN},
        {7, ALERT_CATEGORY_A, false, 2, LED_MODE_RED | LED_MODE_BLINK},
        {7, ALERT_CATEGORY_A, true, 1, LED_MODE_RED},
        {7, ALERT_CATEGORY_L, false, 0, LED_MODE_GREEN},  // a warning is not signalled
    };
    for (const Case& c : cases) {
        // A uint8_t would stream as a character, hence the casts to int.
        SCOPED_TRACE(testing::Message() << "brand " << int(c.brand) << " category " << int(c.category));
        variable.UI_BRAND = c.brand;
        Raise(aID_HIGH_T8_ERROR, c.category);
        if (c.acknowledge) {
            ALERT_Acknowledge(aID_HIGH_T8_ERROR);
        }
        EXPECT_EQ(ALERT_GetLEDStatus(), c.status);
        ALERT_UpdateIndicators();
        EXPECT_EQ(LED_mode, c.mode);
        // Every row raises the same alert ID, so it has to be gone before the next row sets
        // another brand and category.
        ALERT_Unregister(aID_HIGH_T8_ERROR);
    }
}

TEST_F(AlertSignals, BuzzerSoundsAfterItsDelayThenOnceEveryInterval)
{
    variable.UI_BRAND = 7;
    variable.BUZZER_BLOCKED = 0;
    variable.BUZZER_DELAY_TIME = 1;  // minutes
    variable.BUZZER_INTERVAL = 10;   // seconds
    // Equal ends stand for no block window here; the beeps counted below need the buzzer free.
    variable.BUZZER_BLOCK_START_TIME = 0;
    variable.BUZZER_BLOCK_STOP_TIME = 0;
    BUZZER_Beep(0);
    Raise(aID_HIGH_T8_ERROR, ALERT_CATEGORY_A);
    int beeps = 0;
    // The delay of 60 s puts the first beep at about 61 s, and each further one comes 11 s later.
    // A fourth would fall at about 94 s, after the loop has ended.
    for (int second = 0; second < 90; ++second) {
        ALERT_UpdateIndicators();
        if (BUZZER_time == 1000) {
            ++beeps;
            // Clears BUZZER_time, so that one beep is not counted again in the next second.
            BUZZER_Beep(0);
        }
        TIMER_Tick();
    }
    EXPECT_EQ(beeps, 3);  // at about 61, 72 and 83 seconds
    ALERT_Acknowledge(aID_HIGH_T8_ERROR);
    ALERT_UpdateIndicators();
    // An expired delay is no longer running but still done, so only both checks together show that
    // acknowledging has reset the timer.
    EXPECT_FALSE(TIMER_IsRunning(TIMER_BUZZER_DELAY));
    EXPECT_FALSE(TIMER_IsDone(TIMER_BUZZER_DELAY));
}

TEST_F(AlertSignals, BuzzerBlockWindowExcludesItsEnds)
{
    // The ends are minutes since midnight: 22 x 60 = 1320. With the start after the stop the
    // window runs over midnight, so 22:01 (1321) and 06:59 (419) are blocked, while 1320 and 420
    // themselves are free.
    variable.BUZZER_BLOCK_START_TIME = 1320;  // 22:00
    variable.BUZZER_BLOCK_STOP_TIME = 420;    // 07:00
    struct Case {
        uint8_t hour, minute;
        bool blocked;
    };
    for (const Case& c : {Case{22, 0, false}, Case{22, 1, true}, Case{0, 0, true}, Case{6, 59, true},
                          Case{7, 0, false}, Case{12, 0, false}}) {
        variable.DATE_HOUR = c.hour;
        variable.DATE_MIN = c.minute;
        EXPECT_EQ(ALERT_IsBuzzerBlockTime(), c.blocked) << int(c.hour) << ":" << int(c.minute);
    }
    // A window within one day, 10:00 to 11:00: 10:30 (630) lies inside, and 10:00 (600) is its
    // free start.
    variable.BUZZER_BLOCK_START_TIME = 600;
    variable.BUZZER_BLOCK_STOP_TIME = 660;
    variable.DATE_HOUR = 10;
    variable.DATE_MIN = 30;
    EXPECT_TRUE(ALERT_IsBuzzerBlockTime());
    variable.DATE_MIN = 0;
    EXPECT_FALSE(ALERT_IsBuzzerBlockTime());
}

TEST_F(AlertSignals, SummaryAlarmByModeInversionAndManualOperation)
{
    struct Case {
        uint8_t mode, invert;
        uint8_t category;  // of the one active alert
        uint8_t output;
    };
    const Case cases[] = {
        {1, 0, ALERT_CATEGORY_E, 1}, {1, 0, ALERT_CATEGORY_I, 0}, {0, 0, ALERT_CATEGORY_I, 1},
        {0, 0, ALERT_CATEGORY_Z, 0}, {1, 1, ALERT_CATEGORY_E, 0}, {1, 1, ALERT_CATEGORY_Y, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " category " << int(c.category));
        variable.SUMMARY_ALARM_MODE = c.mode;
        variable.HW_SUMMARY_ALARM_INVERT = c.invert;
        Raise(aID_HIGH_T8_ERROR, c.category);
        ALERT_UpdateSummaryAlarm();
        EXPECT_EQ(variable.HW_SUMMARY_ALARM, c.output);
        ALERT_Unregister(aID_HIGH_T8_ERROR);
    }
    variable.MAN_OP = 1;
    variable.HW_SUMMARY_ALARM = 1;
    ALERT_UpdateSummaryAlarm();
    EXPECT_EQ(variable.HW_SUMMARY_ALARM, 1);
}

}  // namespace
