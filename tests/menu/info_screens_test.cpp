// The small screens: the start picture with the program version, the information list's
// scrolling, redraw and return, the running-time popup's stepping within its variable's
// limits and its save, and the self-test through the display driver to its end.
#include <array>

#include "../ui/screen.h"
#include "core/alert/alert.h"
#include "core/buzzer.h"
#include "core/configuration.h"
#include "core/keyevent.h"
#include "core/led.h"
#include "core/rti.h"
#include "core/sysvar/variable_access.h"
#include "display_fixture.h"
#include "gen/bitmaps.h"
#include "menu_fixture.h"
#include "picture.h"
#include "ui/display.h"
#include "ui/info_screens.h"
#include "ui/menusys.h"

namespace {

// The lit pixels' bounding box within rows top..bottom - 1: left, top, right, bottom (inclusive).
std::array<int, 4> Ink(int top, int bottom)
{
    // The box starts inside out, with left and top past the screen and right and bottom at -1, so
    // the first lit pixel sets all four edges through min and max. Without a lit pixel it is
    // returned unchanged, so a right edge of -1 means an empty area.
    std::array<int, 4> box{GDD_WIDTH, GDD_HEIGHT, -1, -1};
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < GDD_WIDTH; ++x) {
            if (Lit(x, y)) {
                box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
            }
        }
    }
    return box;
}

using Splash = DisplayFixture;

TEST_F(Splash, TheBrandsLogoIsCentredAndTheBuiltVersionRightAligned)
{
    struct Case {
        uint8_t brand;
        const GDD_bitmap* logo;
        const char* picture;
    };
    const Case cases[] = {
        {1, BITMAP_LOGO_MORVANE, "splash-brand-1.png"},
        {4, BITMAP_LOGO_HALVORN, "splash-brand-4.png"},
        {7, BITMAP_SPLASH_HOUSE, "splash-brand-7.png"},
        {0, BITMAP_SPLASH_HOUSE, nullptr},
    };
    for (const Case& c : cases) {
        // The brand is a uint8_t, which a stream would print as a character; the unary plus makes
        // it an int, so a failure names the number.
        SCOPED_TRACE(+c.brand);
        variable.UI_BRAND = c.brand;
        variable.PROGRAM_VERSION = 9;  // the running value: the picture shows the built one
        GDD_ClearScreen(0);
        DISPLAY_ShowSplash();
        if (c.picture != nullptr) {
            SavePicture(c.picture);
        }
        // Rows 0 to 111 are measured apart from the version text in the rows below. The logo is
        // then drawn alone at the computed centre, and its box over the whole screen has to equal
        // this one.
        const std::array<int, 4> logo = Ink(0, 112);
        GDD_ClearScreen(0);
        GDD_DrawBitmap(static_cast<uint8_t>((GDD_WIDTH - GDD_BitmapWidth(c.logo)) / 2),
                       static_cast<uint8_t>((GDD_HEIGHT - GDD_BitmapHeight(c.logo)) / 2), c.logo, 0);
        EXPECT_EQ(logo, Ink(0, GDD_HEIGHT)) << "the logo centred";
        // The reference drawing cleared the version text, so the splash is shown again before the
        // bottom rows are measured.
        DISPLAY_ShowSplash();

        const std::array<int, 4> version = Ink(112, GDD_HEIGHT);
        EXPECT_EQ(version[2], GDD_WIDTH - 1) << "right-aligned";
        // The literal is the version the program is built with and has to change together with it.
        EXPECT_EQ(version[0], GDD_WIDTH - GDD_TextWidth("2.1.0"));
        EXPECT_EQ(GDD_changed, 0) << "handed to the display";
    }
}

// ---- The information list on a synthetic menu at the list's place, under another menu.

constexpr uint16_t kUnder = MENUSYS_FIRST_NODE;

class InformationList : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        KEYEVENT_Init();
        GDD_Init();
        GDD_ClearScreen(0);
        PlantText(0, "Title");
        // The doubled backslash puts the two characters backslash and r into the text, not a
        // carriage return.
        PlantText(1, "Caption\\r" + Placeholder(0x8001));
        answers()[1] = "Value";
        variable.DATE_SEC = 10;
    }

    // Under-menu of 6 lines; the list of `lines` lines (a separator third).
    void Install(int lines)
    {
        // The two menus follow each other in the body in the same order as their node numbers in
        // the call below. Index 2 becomes the separator, so Install(12) gives eleven info lines
        // and one separator on the third row.
        std::string body = "menu\tT0\n";
        for (int i = 0; i < 6; ++i) {
            body += "\tinfo\tT1\n";
        }
        body += "menu\tT0\n";
        for (int i = 0; i < lines; ++i) {
            body += i == 2 ? "\tseparator\n" : "\tinfo\tT1\n";
        }
        MenuFixture::Install(body, {kUnder, MENUSYS_MENU_INFORMATION});
    }

    // Runs one pass of the screen: the event, if there is one, is queued and dispatched first, so
    // the screen finds it handled in the same pass. The result is the screen's own, true while it
    // stays open and false once it has been left.
    static bool Pass(uint32_t event = KEYEVENT_NONE, bool entered = false)
    {
        if (event != KEYEVENT_NONE) {
            KEYEVENT_Put(event);
        }
        KEYEVENT_Dispatch();
        return UI_InformationScreen(entered);
    }
};

TEST_F(InformationList, ItScrollsNoFurtherThanItsLastPageAndRedrawsOnceASecond)
{
    Install(12);
    MENUSYS_EnterMenu(kUnder, 3);
    ASSERT_TRUE(Pass(KEYEVENT_NONE, true));
    EXPECT_EQ(MENUSYS_GetCurrentMenu(), MENUSYS_MENU_INFORMATION);
    EXPECT_TRUE(Lit(100, 2 * 16 + 8)) << "the separator on the third row";
    EXPECT_EQ(+variable.POPUP_WINDOW_DELAY, 11) << "the next redraw a second later";

    std::vector<int> first_rows;
    // Rows are 16 pixels high, so the 128 pixel rows hold 8 lines, and a list of 12 can move down
    // by 12 - 8 = 4. Six turns show the stop at 4, and a later Plus moves back from 4 to 3.
    for (int i = 0; i < 6; ++i) {
        Pass(KEYEVENT_KNOB_RIGHT);
        first_rows.push_back(MENUSYS_GetCursorRow());
    }
    EXPECT_EQ(first_rows, (std::vector<int>{1, 2, 3, 4, 4, 4})) << "four rows down at most: 12 lines, 8 a page";
    Pass(KEYEVENT_PLUS_PRESS);
    EXPECT_EQ(MENUSYS_GetCursorRow(), 3);

    // A stray pixel serves as a probe: it survives as long as the list is not drawn again, and a
    // redraw wipes it. Setting the clock to the stored second, 11, then triggers that redraw.
    GDD_SetPixel(100, 127, 1);
    Pass();
    EXPECT_TRUE(Lit(100, 127)) << "not redrawn within the second";
    variable.DATE_SEC = variable.POPUP_WINDOW_DELAY;
    Pass();
    EXPECT_FALSE(Lit(100, 127)) << "redrawn at the next second";

    // Leaving restores the menu under the list with its cursor.
    EXPECT_FALSE(Pass(KEYEVENT_ESCAPE_RELEASE));
    EXPECT_EQ(MENUSYS_GetCurrentMenu(), kUnder);
    EXPECT_EQ(MENUSYS_GetCursor(), 3);
}

TEST_F(InformationList, AShortListDoesNotScrollAndLeavingOverNoMenuLeavesNone)
{
    // Five lines fit on one page, so neither key may move the list. No menu is entered beforehand,
    // which is why the current menu is 0 after leaving.
    Install(5);
    ASSERT_TRUE(Pass(KEYEVENT_NONE, true));
    Pass(KEYEVENT_KNOB_RIGHT);
    Pass(KEYEVENT_MINUS_PRESS);
    EXPECT_EQ(MENUSYS_GetCursorRow(), 0);
    EXPECT_TRUE(Lit(100, 2 * 16 + 8));
    EXPECT_FALSE(Pass(KEYEVENT_INFO_RELEASE));
    EXPECT_EQ(MENUSYS_GetCurrentMenu(), 0) << "opened from the main screen";
}

// ---- The running-time popup.

class RunningTime : public DisplayFixture {
protected:
    // Opens the popup on the variable holding `value` and confirms its way to the field.
    static void Open(uint16_t id, int32_t value, uint8_t field)
    {
        VARIABLE_Set(id, value);
        UI_SetRunningTimeVariable(id);
        ASSERT_TRUE(UI_RunningTimeScreen(true));
        // Brand Halvorn opens with no field selected (0), the others on the minutes (1), and a
        // knob release moves one field on. Reaching the seconds (2) thus takes one release
        // normally and two for Halvorn.
        for (uint8_t f = BRAND_Is(BRAND_HALVORN) ? 0 : 1; f < field; ++f) {
            Step(KEYEVENT_KNOB_RELEASE);
        }
    }

    static bool Step(uint32_t event)
    {
        Key(event);
        return UI_RunningTimeScreen(false);
    }

    // The value the popup shows: store it from the seconds field and read it back.
    static int32_t Shown(uint16_t id, uint8_t field)
    {
        for (; field < 2; ++field) {
            Step(KEYEVENT_KNOB_RELEASE);
        }
        const int32_t before = VARIABLE_Get(id);
        // The -1 is a value no case expects: if it is read back, the popup stored nothing. It also
        // differs from the value shown, so the confirming release has something to save even when
        // the tested key changed nothing. The former value is put back afterwards.
        VARIABLE_Set(id, -1);
        Step(KEYEVENT_KNOB_RELEASE);
        const int32_t shown = VARIABLE_Get(id);
        VARIABLE_Set(id, before);
        return shown;
    }
};

TEST_F(RunningTime, MinutesWrapAndSecondsTurnWithinTheVariablesLimits)
{
    struct Case {
        uint16_t id;
        int32_t value;
        uint8_t field;
        uint32_t key;
        int32_t shown;
    };
    constexpr uint16_t kPool = ID_POOL_VALVE_RUNNING_TIME;               // 00:01 .. 99:59
    constexpr uint16_t kAdditional = ID_ADDITIONAL_VALVE_RUNNING_TIME;  // 01:00 .. 20:00
    // In this popup a knob turn to the left raises the value. Pool minutes wrap and keep their
    // seconds: 99:30 plus a minute gives 00:30. With the narrower limits a step past an end lands
    // on the other limit: 19:30 plus a minute is 20:30, above 20:00, so the result is 01:00.
    // Seconds wrap within their minute, but a result outside the limits is replaced: 00:59 would
    // turn to 00:00 and becomes 00:01.
    const Case cases[] = {
        {kPool, 99 * 60 + 30, 1, KEYEVENT_KNOB_LEFT, 30},        // 99:30 -> 00:30
        {kPool, 30, 1, KEYEVENT_KNOB_RIGHT, 99 * 60 + 30},       // 00:30 -> 99:30
        {kPool, 125, 1, KEYEVENT_PLUS_PRESS, 185},
        {kPool, 125, 1, KEYEVENT_MINUS_PRESS, 65},
        {kPool, 5 * 60 + 59, 2, KEYEVENT_KNOB_LEFT, 5 * 60},     // 05:59 -> 05:00
        {kPool, 5 * 60, 2, KEYEVENT_KNOB_RIGHT, 5 * 60 + 59},    // 05:00 -> 05:59
        {kPool, 1, 2, KEYEVENT_KNOB_RIGHT, 1},                   // 00:00 is below the limits
        {kPool, 59, 2, KEYEVENT_KNOB_LEFT, 1},
        {kAdditional, 20 * 60, 1, KEYEVENT_KNOB_LEFT, 60},       // past the maximum: the minimum
        {kAdditional, 60, 1, KEYEVENT_KNOB_RIGHT, 20 * 60},      // below the minimum: the maximum
        {kAdditional, 19 * 60 + 30, 1, KEYEVENT_KNOB_LEFT, 60},
        {kAdditional, 20 * 60, 2, KEYEVENT_KNOB_LEFT, 20 * 60},  // seconds stop at the maximum
        {kAdditional, 60, 2, KEYEVENT_KNOB_RIGHT, 60 + 59},
        {kAdditional, 5, 1, KEYEVENT_NONE, 60},                  // a stored value out of range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " at " << c.value << ", field " << +c.field);
        Open(c.id, c.value, c.field);
        // The last case sends no key, so it shows what opening alone makes of a stored 5: the
        // minimum, 60.
        if (c.key != KEYEVENT_NONE) {
            Step(c.key);
        }
        EXPECT_EQ(Shown(c.id, c.field), c.shown);
    }
}

TEST_F(RunningTime, ASavedTimeClosesTwoSecondsLaterAnUnchangedOneAtOnce)
{
    constexpr uint16_t kId = ID_MIXING_VALVE_RUNNING_TIME_GLOBAL;
    variable.DATE_SEC = 58;
    Open(kId, 300, 2);
    EXPECT_FALSE(Step(KEYEVENT_KNOB_RELEASE)) << "unchanged: closed without saving";
    // Seconds run from 0 to 59, so 60 matches none of them and stands for no pending closing time.
    EXPECT_EQ(+variable.POPUP_WINDOW_DELAY, 60);

    Open(kId, 300, 2);
    Step(KEYEVENT_KNOB_LEFT);
    EXPECT_TRUE(Step(KEYEVENT_KNOB_RELEASE));
    EXPECT_EQ(VARIABLE_Get(kId), 301);
    // The closing second wraps at the minute: 58 + 2 = 60 becomes 0. The popup therefore stays
    // open at 59 and closes at 0.
    EXPECT_EQ(+variable.POPUP_WINDOW_DELAY, 0) << "two seconds past 58";
    variable.DATE_SEC = 59;
    EXPECT_TRUE(Step(KEYEVENT_NONE));
    variable.DATE_SEC = 0;
    EXPECT_FALSE(Step(KEYEVENT_NONE));

    Open(kId, 300, 1);
    Step(KEYEVENT_KNOB_LEFT);
    EXPECT_FALSE(Step(KEYEVENT_ESCAPE_RELEASE)) << "left from the minutes without saving";
    EXPECT_EQ(VARIABLE_Get(kId), 300);
    // Escape goes back one field here, so the turn that follows adds a minute, 300 + 60 = 360. The
    // knob release returns to the seconds, where the Menu key saves; the popup stays open after
    // that save.
    Open(kId, 300, 2);
    EXPECT_TRUE(Step(KEYEVENT_ESCAPE_RELEASE)) << "from the seconds back to the minutes";
    Step(KEYEVENT_KNOB_LEFT);
    Step(KEYEVENT_KNOB_RELEASE);
    EXPECT_TRUE(Step(KEYEVENT_MENU_RELEASE));
    EXPECT_EQ(VARIABLE_Get(kId), 360) << "the Menu key confirms too";
}

TEST_F(RunningTime, BrandFourStartsWithNoFieldSelected)
{
    // The brand has to be set before Open, which asks for it to find the starting field. Reading
    // the value back then takes two releases to reach the seconds and a third to store.
    variable.UI_BRAND = 4;
    Open(ID_POOL_VALVE_RUNNING_TIME, 300, 0);
    Step(KEYEVENT_KNOB_LEFT);
    EXPECT_EQ(Shown(ID_POOL_VALVE_RUNNING_TIME, 0), 300) << "no field: nothing steps";
}

// ---- The self-test, through the display driver and its key listener.

class SelfTest : public DisplayFixture {
protected:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        // The driver runs once before the test state is pushed, so the test lies on top of the
        // driver's first state, and the second run enters it. That is why two states are on the
        // stack at the end.
        DISPLAY_Init();
        DISPLAY_Run();
        DISPLAY_PushState(DISPLAY_STATE_DISPLAY_TEST);
        DISPLAY_Run();
    }

    static void Press(uint32_t event)
    {
        Key(event);
        DISPLAY_Run();
    }
};

TEST_F(SelfTest, KnobAndEveryKeyTestedCompleteTheTest)
{
    variable.UI_BRAND = 0;
    EXPECT_EQ(ALERT_IsDetectionEnabled(), 0) << "alerts stay quiet during the test";
    Press(KEYEVENT_KNOB_RELEASE);
    // A pass without a key follows the release that moves on, and the new stage is checked after
    // it. The same pair of passes is used for the pixel, lamp and buzzer stages.
    Press(KEYEVENT_NONE);
    EXPECT_EQ(Ink(0, GDD_HEIGHT), (std::array<int, 4>{0, 0, 239, 127})) << "all pixels on";
    Press(KEYEVENT_MENU_RELEASE);
    Press(KEYEVENT_NONE);
    EXPECT_EQ(Ink(0, GDD_HEIGHT)[2], -1) << "all pixels off";
    Press(KEYEVENT_KNOB_RELEASE);
    Press(KEYEVENT_NONE);
    EXPECT_EQ(LED_mode, LED_MODE_RED);
    EXPECT_EQ(BUZZER_time, 500);
    Press(KEYEVENT_KNOB_RELEASE);
    EXPECT_EQ(BUZZER_time, 0);
    Press(KEYEVENT_NONE);
    EXPECT_EQ(LED_mode, LED_MODE_GREEN);

    // Brand 0 has no Mode and Menu keys to test: they count as tested.
    for (int i = 0; i < 5; ++i) {
        Press(KEYEVENT_KNOB_LEFT);
    }
    for (int i = 0; i < 9; ++i) {
        Press(KEYEVENT_KNOB_RIGHT);
    }
    // Press and release are sent as a pair, which relies on the release code being the press code
    // plus one.
    for (uint32_t press : {KEYEVENT_INFO_PRESS, KEYEVENT_ESCAPE_PRESS, KEYEVENT_PLUS_PRESS}) {
        Press(press);
        Press(press + 1);
    }
    // Minus is held down here, so the picture and the next check catch the test one release short
    // of completion.
    Press(KEYEVENT_MINUS_PRESS);
    SavePicture("display-self-test.png");
    Press(KEYEVENT_KNOB_RELEASE);
    EXPECT_EQ(+variable.DISPLAY_TESTED, 0) << "Minus still to be released";
    Press(KEYEVENT_MINUS_RELEASE);
    Press(KEYEVENT_KNOB_RELEASE);
    EXPECT_EQ(+variable.DISPLAY_TESTED, 1);
    Press(KEYEVENT_NONE);
    EXPECT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_DISPLAY_TEST) << "the test never ends by itself";
    EXPECT_EQ(Stack().size(), 2u);
}

TEST_F(SelfTest, BrandsWithoutPlusAndMinusCountThemTested)
{
    variable.UI_BRAND = 1;
    // Four rounds pass the same stages as in the test above: pixels on, pixels off, red with the
    // buzzer, green. The key test begins after them.
    for (int i = 0; i < 4; ++i) {
        Press(KEYEVENT_KNOB_RELEASE);
        Press(KEYEVENT_NONE);
    }
    for (int i = 0; i < 4; ++i) {
        Press(KEYEVENT_KNOB_LEFT);
    }
    for (int i = 0; i < 8; ++i) {
        Press(KEYEVENT_KNOB_RIGHT);
    }
    for (uint32_t press : {KEYEVENT_INFO_PRESS, KEYEVENT_ESCAPE_PRESS, KEYEVENT_MODE_PRESS, KEYEVENT_MENU_PRESS}) {
        Press(press);
        Press(press + 1);
    }
    EXPECT_EQ(+variable.DISPLAY_TESTED, 1) << "completed by the Menu release";
    EXPECT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_DISPLAY_TEST) << "Info does not open the information list";
}

}  // namespace
