// The date and time screens: the date editor's stepping rules as a table (29 February never
// reaches a common year), confirming and abandoning, brand 4's Menu key, the clock's date and
// time, the holiday's two dates, and a picture of the date editor.
#include <gtest/gtest.h>

#include <string>

#include "../menu/picture.h"
#include "core/datetime.h"
#include "screen_fixture.h"
#include "ui/date_screens.h"
#include "ui/widgets.h"

namespace {

// A date holds the year counted from 2000, then month, day and weekday. The weekday is left at 0
// in limits and expectations, as the tests compare those by their text.
constexpr Date kClockFirst = {7, 5, 15, 0};
constexpr Date kLast = {99, 12, 31, 0};

// The weekday is left out of the text, so dates compare equal by year, month and day alone. A
// failure also prints a readable date instead of raw bytes.
std::string Text(const Date& date)
{
    char text[24];
    std::snprintf(text, sizeof text, "20%02u-%02u-%02u", date.year, date.month, date.day);
    return text;
}

class DateScreens : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        variable.POPUP_WINDOW_DELAY = 2;
        // Today is 10 June 2024 for the tests of this fixture. The holiday tests depend on it,
        // since the start may not lie before today.
        SetClock({24, 6, 10, 0}, {8, 30, 0});
    }

    // The arguments are copies, so the weekday can be worked out here and callers may pass 0 for
    // it.
    static void SetClock(Date date, TimeOfDay time)
    {
        date.weekday = DATETIME_GetDayOfWeek(date.year, date.month, date.day);
        DATETIME_SetDate(&date);
        DATETIME_SetTime(&time);
    }

    // The editor as a screen drives it: the source's date handed in on every pass.
    struct Editor {
        Date source;
        Date minimum;
        Date maximum;
        Date shown{};

        bool Pass(bool entered = false, uint32_t event = KEYEVENT_NONE)
        {
            if (event != KEYEVENT_NONE) {
                Key(event);
            }
            // The date is reset to the source before each pass, so a changed date can only come
            // from what the editor itself keeps between passes. It also means that after an
            // abandoned edit the source's date is what remains.
            shown = source;
            return UI_DateEditor(entered, &shown, minimum, maximum);
        }
    };

    // The date after one event on the field (1 year, 2 month, 3 day).
    static Date Stepped(Date start, Date minimum, Date maximum, int field, uint32_t event)
    {
        // The editor opens on the year, so a field is reached by one release fewer than its
        // number: none for the year, two for the day. The date is read right after the step,
        // before anything is confirmed.
        Editor editor{start, minimum, maximum};
        editor.Pass(true);
        for (int k = 1; k < field; ++k) {
            editor.Pass(false, KEYEVENT_KNOB_RELEASE);
        }
        editor.Pass(false, event);
        return editor.shown;
    }
};

// The limits come last because they have defaults, so a row states them only where its rule
// depends on another first or last day.
struct StepCase {
    const char* rule;
    Date start;
    int field;
    uint32_t event;
    Date expected;
    Date minimum = kClockFirst;
    Date maximum = kLast;
};

constexpr uint32_t kUp = KEYEVENT_KNOB_LEFT;
constexpr uint32_t kDown = KEYEVENT_KNOB_RIGHT;
constexpr int kYear = 1, kMonth = 2, kDay = 3;

TEST_F(DateScreens, TheEditorStepsWithinTheCalendarAndItsLimits)
{
    // A step changes its own field, then the date is brought back into the calendar and the
    // limits. 31 March up a month is 30 April. December 2007 up a month goes to May, as the
    // earlier months lie before 15 May 2007, and a 10th then becomes the 15th. 20 August 2098 up a
    // year would pass the last day, 15 June 2099, and stops there.
    const StepCase cases[] = {
        {"a day up from the month's last wraps to its first", {11, 1, 31, 0}, kDay, kUp, {11, 1, 1, 0}},
        {"28 February of a common year wraps to the first", {9, 2, 28, 0}, kDay, kUp, {9, 2, 1, 0}},
        {"the Plus key steps like the knob", {12, 2, 28, 0}, kDay, KEYEVENT_PLUS_PRESS, {12, 2, 29, 0}},
        {"a day down from the first wraps to the month's last", {9, 3, 1, 0}, kDay, kDown, {9, 3, 31, 0}},
        {"the Minus key steps like the knob", {12, 3, 1, 0}, kDay, KEYEVENT_MINUS_PRESS, {12, 3, 31, 0}},
        {"the first day allowed wraps to the month's last", {7, 5, 15, 0}, kDay, kDown, {7, 5, 31, 0}},
        {"the last day allowed wraps to the first", {99, 12, 20, 0}, kDay, kUp, {99, 12, 1, 0}, kClockFirst,
         {99, 12, 20, 0}},
        {"December of other years follows the calendar", {98, 12, 31, 0}, kDay, kUp, {98, 12, 1, 0}, kClockFirst,
         {99, 12, 20, 0}},
        {"a month up lowers the day to the month's last", {11, 3, 31, 0}, kMonth, kUp, {11, 4, 30, 0}},
        {"a month up from December wraps to January", {11, 12, 10, 0}, kMonth, kUp, {11, 1, 10, 0}},
        {"in the first year it wraps to the first month", {7, 12, 20, 0}, kMonth, kUp, {7, 5, 20, 0}},
        {"and never below the first day", {7, 12, 10, 0}, kMonth, kUp, {7, 5, 15, 0}},
        {"a month down from January wraps to December", {11, 1, 31, 0}, kMonth, kDown, {11, 12, 31, 0}},
        {"a month down into February of a leap year", {12, 3, 31, 0}, kMonth, kDown, {12, 2, 29, 0}},
        {"a month up into February of a common year", {11, 1, 31, 0}, kMonth, kUp, {11, 2, 28, 0}},
        {"a month down into February of a common year", {11, 3, 29, 0}, kMonth, kDown, {11, 2, 28, 0}},
        {"and into February of the last year", {99, 1, 30, 0}, kMonth, kUp, {99, 2, 28, 0}},
        {"and into February of the first year", {11, 3, 31, 0}, kMonth, kDown, {11, 2, 28, 0}, {11, 1, 10, 0}},
        {"the first month of the first year wraps to December", {7, 5, 20, 0}, kMonth, kDown, {7, 12, 20, 0}},
        {"the last month of the last year wraps to January", {99, 12, 31, 0}, kMonth, kUp, {99, 1, 31, 0}},
        {"29 February a year up becomes the 28th", {12, 2, 29, 0}, kYear, kUp, {13, 2, 28, 0}},
        {"29 February a year down becomes the 28th", {12, 2, 29, 0}, kYear, kDown, {11, 2, 28, 0}},
        {"no year after the last", {99, 6, 10, 0}, kYear, kUp, {99, 6, 10, 0}},
        {"no year before the first", {7, 6, 10, 0}, kYear, kDown, {7, 6, 10, 0}},
        {"into the last year the date stops at the last day", {98, 8, 20, 0}, kYear, kUp, {99, 6, 15, 0},
         kClockFirst, {99, 6, 15, 0}},
        {"into the first year the date stops at the first day", {8, 3, 10, 0}, kYear, kDown, {7, 5, 15, 0}},
        {"into the first year a later month stays", {8, 7, 10, 0}, kYear, kDown, {7, 7, 10, 0}},
    };
    for (const StepCase& c : cases) {
        const Date stepped = Stepped(c.start, c.minimum, c.maximum, c.field, c.event);
        EXPECT_EQ(Text(stepped), Text(c.expected)) << c.rule;
        // The weekday has to follow the final date, also where a step was cut back to the month's
        // end or to a limit.
        EXPECT_EQ(stepped.weekday, DATETIME_GetDayOfWeek(stepped.year, stepped.month, stepped.day)) << c.rule;
    }
}

TEST_F(DateScreens, TheEditorStartsFromTheMinimumWhenTheSourceIsNoDate)
{
    // Month 0 and day 0 exist in no calendar, so the editor can't step from them and takes the
    // minimum instead.
    Editor editor{{0, 0, 0, 0}, kClockFirst, kLast};
    editor.Pass(true);
    EXPECT_EQ(Text(editor.shown), "2007-05-15");
}

TEST_F(DateScreens, ConfirmingAnUnchangedDateLeavesAtOnceAChangedOneAfterSaving)
{
    Editor editor{{24, 6, 10, 0}, kClockFirst, kLast};
    editor.Pass(true);
    // Three confirmations pass the year, the month and the day. Menu confirms like the knob, and
    // the third closes at once because the date equals the source.
    editor.Pass(false, KEYEVENT_KNOB_RELEASE);
    editor.Pass(false, KEYEVENT_MENU_RELEASE);
    EXPECT_FALSE(editor.Pass(false, KEYEVENT_KNOB_RELEASE)) << "unchanged: no Saving...";

    // Started at second 58, the message ends at 58 + 2 = 60, which wraps to 0. The pass still at
    // 58 must keep it open although 58 is the larger number, and the pass at 0 closes it.
    variable.DATE_SEC = 58;
    editor.Pass(true);
    editor.Pass(false, KEYEVENT_KNOB_RELEASE);
    editor.Pass(false, KEYEVENT_KNOB_RELEASE);
    editor.Pass(false, kUp);
    EXPECT_TRUE(editor.Pass(false, KEYEVENT_KNOB_RELEASE));
    EXPECT_EQ(+variable.POPUP_WINDOW_DELAY, 0) << "closes two seconds on, past the minute";
    EXPECT_TRUE(editor.Pass());
    variable.DATE_SEC = 0;
    EXPECT_FALSE(editor.Pass());
    EXPECT_EQ(Text(editor.shown), "2024-06-11");
}

TEST_F(DateScreens, EscapeStepsBackAndFromTheYearAbandonsTheEdit)
{
    Editor editor{{24, 6, 10, 0}, kClockFirst, kLast};
    editor.Pass(true);
    editor.Pass(false, kUp);
    editor.Pass(false, KEYEVENT_KNOB_RELEASE);
    // Escape on the month goes back to the year and keeps the raised 2025. Escape on the year
    // gives up the edit, and the date returned is the source's again.
    EXPECT_TRUE(editor.Pass(false, KEYEVENT_ESCAPE_RELEASE));
    EXPECT_EQ(Text(editor.shown), "2025-06-10");
    EXPECT_FALSE(editor.Pass(false, KEYEVENT_ESCAPE_RELEASE));
    EXPECT_EQ(Text(editor.shown), "2024-06-10");
}

TEST_F(DateScreens, Brand4StepsOnlyWhileMenuIsHeld)
{
    variable.UI_BRAND = 4;
    Editor editor{{24, 6, 10, 0}, kClockFirst, kLast};
    editor.Pass(true);
    editor.Pass(false, kUp);
    EXPECT_EQ(Text(editor.shown), "2024-06-10");
    // The same turn of the knob is repeated with the key held down. The first one changed nothing,
    // so the year moves by one and not by two.
    Hold(KEYBOARD_KEY_MENU);
    editor.Pass(false, kUp);
    EXPECT_EQ(Text(editor.shown), "2025-06-10");
}

TEST_F(DateScreens, TheDateScreenSetsTheClock)
{
    UI_DrawTitle(TEXT_GetString(TXT_MENU_MAIN));  // the menu the screen opens over
    EXPECT_TRUE(UI_SetDateScreen(true));
    SavePicture("date-editor.png");
    // The keys lower the year to 2023, pass over the month, raise the day to the 11th and confirm.
    // The last of them already shows the Saving message, so the screen stays open through the loop
    // and the next key closes it.
    for (const uint32_t event : std::initializer_list<uint32_t>{kDown, KEYEVENT_KNOB_RELEASE, KEYEVENT_KNOB_RELEASE, kUp,
                                                                KEYEVENT_KNOB_RELEASE}) {
        Key(event);
        EXPECT_TRUE(UI_SetDateScreen(false));
    }
    Key(KEYEVENT_KNOB_RELEASE);
    EXPECT_FALSE(UI_SetDateScreen(false));
    // 11 June 2023 was a Sunday, stored as weekday 7. The date must arrive both in the clock's own
    // record and in the separate variables.
    EXPECT_EQ(DATETIME_date, (Date{23, 6, 11, 7}));
    EXPECT_EQ(+variable.DATE_YEAR, 23);
    EXPECT_EQ(+variable.DATE_MONTH, 6);
    EXPECT_EQ(+variable.DATE_DAY, 11);
    EXPECT_EQ(+variable.DATE_DAY_OF_WEEK, 7);
}

class HolidayScreens : public DateScreens {
protected:
    // Years, months and days are separate variables, so a date goes in and out by its parts. No
    // weekday is stored for the holiday.
    static void SetHoliday(Date start, Date stop)
    {
        variable.HOLIDAY_START_YEAR_GLOBAL = start.year;
        variable.HOLIDAY_START_MONTH_GLOBAL = start.month;
        variable.HOLIDAY_START_DAY_GLOBAL = start.day;
        variable.HOLIDAY_STOP_YEAR_GLOBAL = stop.year;
        variable.HOLIDAY_STOP_MONTH_GLOBAL = stop.month;
        variable.HOLIDAY_STOP_DAY_GLOBAL = stop.day;
    }

    static std::string Start()
    {
        return Text({variable.HOLIDAY_START_YEAR_GLOBAL, variable.HOLIDAY_START_MONTH_GLOBAL,
                     variable.HOLIDAY_START_DAY_GLOBAL, 0});
    }

    static std::string Stop()
    {
        return Text({variable.HOLIDAY_STOP_YEAR_GLOBAL, variable.HOLIDAY_STOP_MONTH_GLOBAL,
                     variable.HOLIDAY_STOP_DAY_GLOBAL, 0});
    }

    // Enters the screen, moves to the day, steps it and confirms; the screen then saves.
    template <typename Screen>
    static void StepDay(Screen screen, uint32_t event, int steps)
    {
        // Two releases pass the year and the month. After the steps one release confirms, and one
        // more ends the Saving message and closes the screen. The steps must change the date: an
        // unchanged one would close at the first of these two releases.
        screen(true);
        Key(KEYEVENT_KNOB_RELEASE);
        screen(false);
        Key(KEYEVENT_KNOB_RELEASE);
        screen(false);
        for (int k = 0; k < steps; ++k) {
            Key(event);
            screen(false);
        }
        Key(KEYEVENT_KNOB_RELEASE);
        screen(false);
        Key(KEYEVENT_KNOB_RELEASE);
        EXPECT_FALSE(screen(false));
    }
};

TEST_F(HolidayScreens, AStartAfterTheStopMovesTheStopAWeekOn)
{
    SetHoliday({24, 6, 12, 0}, {24, 6, 14, 0});
    // Five days on, the start is the 17th and past the stop on the 14th. The stop then moves to
    // seven days after the new start, 17 + 7 = 24.
    StepDay(UI_HolidayStartDateScreen, kUp, 5);
    EXPECT_EQ(Start(), "2024-06-17");
    EXPECT_EQ(Stop(), "2024-06-24");
}

TEST_F(HolidayScreens, AnEarlierStartLeavesTheStop)
{
    SetHoliday({24, 6, 12, 0}, {24, 6, 14, 0});
    StepDay(UI_HolidayStartDateScreen, kDown, 1);
    EXPECT_EQ(Start(), "2024-06-11");
    EXPECT_EQ(Stop(), "2024-06-14");
}

TEST_F(HolidayScreens, TheStartCannotBeBeforeToday)
{
    SetHoliday({24, 6, 10, 0}, {24, 6, 14, 0});
    // The start is today, the 10th, which is also the first day allowed. A step down therefore
    // can't reach the 9th and wraps to the 30th, June's last.
    StepDay(UI_HolidayStartDateScreen, kDown, 1);
    EXPECT_EQ(Start(), "2024-06-30") << "below today the day wraps to the month's last";
}

TEST_F(HolidayScreens, TheStopStaysAfterTheStart)
{
    SetHoliday({24, 6, 12, 0}, {24, 6, 14, 0});
    // With the start on the 12th, the 13th is the first stop allowed. The first run reaches it
    // from the 14th, and the second, starting from the saved 13th, wraps to the end of June.
    StepDay(UI_HolidayStopDateScreen, kDown, 1);
    EXPECT_EQ(Stop(), "2024-06-13");
    StepDay(UI_HolidayStopDateScreen, kDown, 1);
    EXPECT_EQ(Stop(), "2024-06-30") << "the day after the start is the first allowed";
}

// Fields count from 0 here, for hour, minute and second, so the number equals the releases needed
// to reach the field.
struct TimeCase {
    const char* rule;
    TimeOfDay start;
    int field;
    uint32_t event;
    TimeOfDay expected;
};

TEST_F(DateScreens, TheTimeScreenStepsEachFieldRoundAndSetsTheClockOnTheSeconds)
{
    // A field that wraps leaves its neighbours alone: a minute up from 08:59:20 gives 08:00:20,
    // and the hour stays 8.
    const TimeCase cases[] = {
        {"hour up from 23", {23, 10, 20}, 0, kUp, {0, 10, 20}},
        {"hour down from 0", {0, 10, 20}, 0, kDown, {23, 10, 20}},
        {"minute up from 59", {8, 59, 20}, 1, kUp, {8, 0, 20}},
        {"minute down from 0", {8, 0, 20}, 1, kDown, {8, 59, 20}},
        {"second up from 59", {8, 10, 59}, 2, kUp, {8, 10, 0}},
        {"second down", {8, 10, 20}, 2, KEYEVENT_MINUS_PRESS, {8, 10, 19}},
    };
    for (const TimeCase& c : cases) {
        SetClock({24, 6, 10, 0}, c.start);
        UI_SetTimeScreen(true);
        for (int k = 0; k < c.field; ++k) {
            Key(KEYEVENT_KNOB_RELEASE);
            UI_SetTimeScreen(false);
        }
        Key(c.event);
        UI_SetTimeScreen(false);
        // Whatever field was stepped, the releases add up to three. The third, on the seconds,
        // sets the clock, so the time is compared while the Saving message still shows and before
        // the key that closes it.
        for (int k = c.field; k < 3; ++k) {
            Key(KEYEVENT_KNOB_RELEASE);
            EXPECT_TRUE(UI_SetTimeScreen(false)) << c.rule;
        }
        EXPECT_EQ(DATETIME_time, c.expected) << c.rule;
        Key(KEYEVENT_KNOB_RELEASE);
        EXPECT_FALSE(UI_SetTimeScreen(false)) << c.rule;
    }
}

TEST_F(DateScreens, EscapeFromTheHourLeavesTheClockAlone)
{
    UI_SetTimeScreen(true);
    // The hour is really changed before Escape, so an unchanged clock shows that the step stayed
    // in the editor and was dropped.
    Key(kUp);
    UI_SetTimeScreen(false);
    Key(KEYEVENT_ESCAPE_RELEASE);
    EXPECT_FALSE(UI_SetTimeScreen(false));
    EXPECT_EQ(DATETIME_time, (TimeOfDay{8, 30, 0}));
}

}  // namespace
