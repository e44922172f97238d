// The access-level screen: digits stop at 0 and 9, a complete code sets the level of the first
// matching code, a wrong code or the current level leaves without a message, brand 4 refuses
// the customer code and takes a first confirmation to select the first digit.
#include <gtest/gtest.h>

#include <vector>

#include "../menu/picture.h"
#include "core/datetime.h"
#include "screen_fixture.h"
#include "ui/access_screen.h"

namespace {

// Each test drives the screen the way its caller does: a pass with true opens it, then each key
// gets a pass with false, whose result tells whether the screen stays. The clock is set by hand
// because both the codes and the closing of the message depend on it.
class AccessScreen : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Year, month and day; TodaysCode repeats them, so a change here without one there makes
        // the entered codes wrong.
        Date date = {26, 12, 14, 0};
        date.weekday = DATETIME_GetDayOfWeek(date.year, date.month, date.day);
        DATETIME_SetDate(&date);
        // A message opened at second 10 is expected to close at second 12.
        variable.DATE_SEC = 10;
    }

    static bool Pass(uint32_t event)
    {
        Key(event);
        return UI_AccessLevelScreen(false);
    }

    // Enters the digits one by one; the result of the pass that completes the code.
    static bool Enter(int code)
    {
        // 1412 splits into 1, 4, 1, 2 and 100 into 0, 1, 0, 0. Each digit is turned up from 0, so
        // the entry must start with zeros; a 0 is just confirmed.
        const int digits[] = {code / 1000, code / 100 % 10, code / 10 % 10, code % 10};
        bool stays = true;
        for (const int digit : digits) {
            for (int k = 0; k < digit; ++k) {
                Pass(KEYEVENT_KNOB_LEFT);
            }
            stays = Pass(KEYEVENT_KNOB_RELEASE);
        }
        return stays;
    }

    static uint16_t TodaysCode(uint8_t level) { return UI_AccessCode(level, 26, 12, 14); }
};

TEST_F(AccessScreen, TheCodesFollowTheDateAndEachLevelHasItsOwn)
{
    // Day 14 and month 12 make 1412. Level 2 gives 1412 * 3 + 26 = 4262 and level 3 gives 1412 * 7
    // + 26 = 9910; both are below 10000, so the remainder does not cut them on this date.
    EXPECT_EQ(UI_AccessCode(1, 26, 12, 14), 1412);
    EXPECT_EQ(UI_AccessCode(2, 26, 12, 14), (1412 * 3 + 26) % 10000);
    EXPECT_EQ(UI_AccessCode(3, 26, 12, 14), (1412 * 7 + 26) % 10000);
    EXPECT_NE(UI_AccessCode(1, 26, 12, 15), UI_AccessCode(1, 26, 12, 14));
    EXPECT_NE(UI_AccessCode(2, 27, 12, 14), UI_AccessCode(2, 26, 12, 14));
}

TEST_F(AccessScreen, ACompleteCodeSetsItsLevelAndShowsItUntilTheClosingSecond)
{
    struct Case {
        const char* rule;
        uint16_t level_before;
        int code;
        uint16_t level_after;
        bool message;
    };
    const Case cases[] = {
        {"the installer's code", 0, TodaysCode(1), 1, true},
        {"the service code", 0, TodaysCode(2), 2, true},
        {"the factory code", 1, TodaysCode(3), 3, true},
        {"the customer code goes back", 3, UI_CUSTOMER_ACCESS_CODE_DEFAULT, 0, true},
        {"a wrong code changes nothing", 1, 4321, 1, false},
        {"the current level again", 2, TodaysCode(2), 2, false},
    };
    for (const Case& c : cases) {
        // Set for each case, since the level decides the outcome: the code of level 2 shows a
        // message from level 0 but leaves at once from level 2.
        variable.ACCESS_LEVEL = c.level_before;
        UI_AccessLevelScreen(true);
        EXPECT_EQ(Enter(c.code), c.message) << c.rule;
        EXPECT_EQ(+variable.ACCESS_LEVEL, c.level_after) << c.rule;
        if (c.message) {
            EXPECT_EQ(+variable.POPUP_WINDOW_DELAY, 12) << c.rule;
            EXPECT_TRUE(UI_AccessLevelScreen(false)) << c.rule;
            variable.DATE_SEC = 12;
            EXPECT_FALSE(UI_AccessLevelScreen(false)) << c.rule;
            // Back to second 10, or the next message would not get 12 as its closing second.
            variable.DATE_SEC = 10;
        }
    }
}

TEST_F(AccessScreen, DigitsStopAtTheEndsAndEscapeStepsBackOneDigit)
{
    constexpr uint32_t kUp = KEYEVENT_KNOB_LEFT, kDown = KEYEVENT_MINUS_PRESS, kNext = KEYEVENT_KNOB_RELEASE,
                       kBack = KEYEVENT_ESCAPE_RELEASE;
    struct Case {
        const char* rule;
        uint16_t code;  // the customer code the keys should give
        std::vector<uint32_t> keys;
    };
    const Case cases[] = {
        {"9 is the highest", 9000, {kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kNext, kNext, kNext, kNext}},
        {"0 is the lowest", 100, {kDown, kDown, kNext, kUp, kUp, kDown, kNext, kNext, kNext}},
        {"escape returns to the digit before, which keeps its value",
         3000, {kUp, kUp, kUp, kUp, kUp, kNext, kUp, kBack, kDown, kDown, kNext, kDown, kNext, kNext, kNext}},
    };
    for (const Case& c : cases) {
        // The code the keys should produce becomes the customer code, so falling from level 2 to 0
        // proves that exactly these digits were entered. In the last case 5 is confirmed, escape
        // returns to it, two steps down make it 3, and the rest end at 0: 3000.
        UI_customer_access_code = c.code;
        variable.ACCESS_LEVEL = 2;
        UI_AccessLevelScreen(true);
        for (const uint32_t key : c.keys) {
            EXPECT_TRUE(Pass(key)) << c.rule;
        }
        EXPECT_EQ(+variable.ACCESS_LEVEL, 0) << c.rule;
    }
    // The other tests enter the default as the customer code, so the changed one must not outlive
    // the cases.
    UI_customer_access_code = UI_CUSTOMER_ACCESS_CODE_DEFAULT;

    UI_AccessLevelScreen(true);
    SavePicture("access-level.png");
    EXPECT_FALSE(Pass(kBack)) << "escape on the first digit leaves";
}

TEST_F(AccessScreen, TheKnobClosesTheMessageEarly)
{
    UI_AccessLevelScreen(true);
    ASSERT_TRUE(Enter(TodaysCode(1)));
    // The clock still reads second 10, so it is the key that ends the message and not the time.
    EXPECT_FALSE(Pass(KEYEVENT_KNOB_RELEASE));
    EXPECT_EQ(+variable.ACCESS_LEVEL, 1);
}

TEST_F(AccessScreen, Brand4RefusesTheCustomerCodeAndSelectsTheFirstDigitFirst)
{
    variable.UI_BRAND = 4;
    variable.ACCESS_LEVEL = 1;
    UI_AccessLevelScreen(true);
    Pass(KEYEVENT_KNOB_LEFT);
    EXPECT_TRUE(Pass(KEYEVENT_KNOB_RELEASE)) << "selects the first digit";
    // Enter confirms four times, which fits only because the extra confirmation came before it.
    // The false result and the unchanged level 1 together show the refusal.
    EXPECT_FALSE(Enter(UI_CUSTOMER_ACCESS_CODE_DEFAULT));
    EXPECT_EQ(+variable.ACCESS_LEVEL, 1);

    UI_AccessLevelScreen(true);
    EXPECT_FALSE(Pass(KEYEVENT_ESCAPE_RELEASE)) << "escape before the first digit leaves";
}

}  // namespace
