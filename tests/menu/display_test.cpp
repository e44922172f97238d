// The display driver: the first-run stack, the off state, the global keys, the screensaver by
// access level, the quick start, the wait for an extra board's values, the bounds of the
// stack, and a state without a screen.
#include "display_fixture.h"
#include "ui/menusys.h"

namespace {

using Display = DisplayFixture;

// Stacks are compared bottom first, so the last entry is the state on top. With no language, brand
// 4 and nothing set up, the language screen is therefore the first to appear once the off state
// ends.
TEST_F(Display, StartUpStacksTheFirstRunScreensUnderTheOffState)
{
    struct Case {
        bool language;
        uint8_t configuration, setup_completed, brand;
        std::vector<uint32_t> stack;
        uint16_t access_level;
    };
    const Case cases[] = {
        {true, 1, 1, 1, {DISPLAY_STATE_MAIN, DISPLAY_STATE_OFF}, 0},
        {false, 255, 0, 4,
         {DISPLAY_STATE_MAIN, DISPLAY_STATE_MENU, DISPLAY_STATE_CONFIGURATION_HALVORN, DISPLAY_STATE_LANGUAGE,
          DISPLAY_STATE_OFF},
         2},
        {true, 255, 1, 1, {DISPLAY_STATE_MAIN, DISPLAY_STATE_CONFIGURATION, DISPLAY_STATE_OFF}, 0},
        {false, 1, 0, 1, {DISPLAY_STATE_MAIN, DISPLAY_STATE_MENU, DISPLAY_STATE_LANGUAGE, DISPLAY_STATE_OFF}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "configuration " << +c.configuration << ", set-up " << +c.setup_completed);
        if (!c.language) {
            variable.LANGUAGE = 0;
        }
        variable.CONFIGURATION = c.configuration;
        variable.SETUP_COMPLETED = c.setup_completed;
        variable.UI_BRAND = c.brand;
        // DISPLAY_Init is expected to leave 0 or 2, so a start value of 1 shows that it wrote the
        // level in either case.
        variable.ACCESS_LEVEL = 1;

        DISPLAY_Init();
        EXPECT_EQ(Stack(), c.stack);
        EXPECT_EQ(+variable.ACCESS_LEVEL, c.access_level);
        EXPECT_EQ(MENUSYS_GetCurrentMenu(), c.setup_completed ? 0 : MENUSYS_MENU_START_UP);
        EXPECT_EQ(backlight(), +variable.DISPLAY_BACKLIGHT_INTENSITY);

        DISPLAY_Run();
        EXPECT_EQ(DISPLAY_GetTopState(), c.stack[c.stack.size() - 2]) << "the first powered pass ends the off state";
        // Puts a language back for the next case: the second case zeroes it, and the third expects
        // a stack without the language screen.
        TEXT_SetLanguageByCode('e' << 8 | 'n');
    }
}

TEST_F(Display, SwitchingOffDarkensTheDisplayAndOnlyTheOnOffKeySwitchesOn)
{
    DISPLAY_Init();
    DISPLAY_Run();
    // Draws over the full 240 by 128 pixels first, since a buffer that was already blank would
    // pass the check for a cleared screen.
    GDD_FillRectangle(0, 0, 240, 128, 1);
    variable.HW_SYSTEM_ON = 0;
    DISPLAY_Run();
    EXPECT_EQ(Stack(), (std::vector<uint32_t>{DISPLAY_STATE_MAIN, DISPLAY_STATE_OFF}));
    EXPECT_EQ(backlight(), 0);
    EXPECT_EQ(GDD_buffer[0] | GDD_buffer[GDD_BUFFER_SIZE - 1], 0) << "the screen cleared";

    // A result of 1 means the key was consumed. The press of the on/off key is swallowed like the
    // info key; its release is what sets HW_SYSTEM_ON, and the stack changes on the next
    // DISPLAY_Run.
    for (uint32_t event : {KEYEVENT_INFO_PRESS, KEYEVENT_INFO_RELEASE, KEYEVENT_ONOFF_PRESS}) {
        EXPECT_EQ(DISPLAY_KeyListener(event), 1) << event;
    }
    EXPECT_EQ(+variable.HW_SYSTEM_ON, 0);
    EXPECT_EQ(DISPLAY_KeyListener(KEYEVENT_ONOFF_RELEASE), 1);
    EXPECT_EQ(+variable.HW_SYSTEM_ON, 1);
    DISPLAY_Run();
    EXPECT_EQ(Stack(), std::vector<uint32_t>{DISPLAY_STATE_MAIN});
}

TEST_F(Display, InfoOpensTheInformationListOnReleaseAtTheMainScreenAndOnPressElsewhere)
{
    DISPLAY_Init();
    DISPLAY_Run();
    EXPECT_EQ(DISPLAY_KeyListener(KEYEVENT_INFO_PRESS), 1);
    EXPECT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_MAIN);
    EXPECT_EQ(DISPLAY_KeyListener(KEYEVENT_INFO_RELEASE), 1);
    EXPECT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_INFORMATION);

    DISPLAY_PushState(DISPLAY_STATE_MENU);
    DISPLAY_KeyListener(KEYEVENT_INFO_PRESS);
    EXPECT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_INFORMATION);
    EXPECT_EQ(DISPLAY_KeyListener(KEYEVENT_KNOB_LEFT), 0) << "other keys go to the screen";
}

TEST_F(Display, TheScreensaverBlanksAndSendsARaisedAccessLevelBackToTheMainScreen)
{
    // Level 1 falls to 0 and loses the menu; level 0 has nothing to lose and level 3 is left
    // alone, so both keep their stack.
    struct Case {
        uint16_t level;
        uint16_t level_after;
        std::vector<uint32_t> stack_after;
    };
    const Case cases[] = {
        {0, 0, {DISPLAY_STATE_MAIN, DISPLAY_STATE_MENU}},
        {1, 0, {DISPLAY_STATE_MAIN}},
        {3, 3, {DISPLAY_STATE_MAIN, DISPLAY_STATE_MENU}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        variable.SCREENSAVER_ACTIVE = 0;
        DISPLAY_Init();
        DISPLAY_Run();
        MENUSYS_EnterMenu(MENUSYS_MENU_MAIN, 0);
        DISPLAY_PushState(DISPLAY_STATE_MENU);
        variable.ACCESS_LEVEL = c.level;
        TIMER_SetDone(TIMER_SCREENSAVER);

        DISPLAY_Run();
        EXPECT_EQ(+variable.SCREENSAVER_ACTIVE, 1);
        EXPECT_EQ(backlight(), 0);
        EXPECT_EQ(+variable.ACCESS_LEVEL, c.level_after);
        EXPECT_EQ(Stack(), c.stack_after);
    }
    DISPLAY_KeyListener(KEYEVENT_KNOB_RIGHT);
    EXPECT_EQ(+variable.SCREENSAVER_ACTIVE, 0) << "any key lights the display again";
    EXPECT_EQ(backlight(), +variable.DISPLAY_BACKLIGHT_INTENSITY);
}

TEST_F(Display, TheScreensaverWaitsItsDelayInMinutes)
{
    variable.SCREENSAVER_DELAY_TIME = 1;
    DISPLAY_Init();
    for (int second = 0; second < 59; ++second) {
        TIMER_Tick();
        DISPLAY_Run();
    }
    EXPECT_EQ(+variable.SCREENSAVER_ACTIVE, 0);
    // One minute is 60 ticks. The first 59 must leave the screensaver off; ticks 60 and 61 follow
    // here, which leaves one pass of slack for the timer to be noticed.
    for (int second = 59; second < 61; ++second) {
        TIMER_Tick();
        DISPLAY_Run();
    }
    EXPECT_EQ(+variable.SCREENSAVER_ACTIVE, 1);
}

TEST_F(Display, HoldingTheKnobInAMenuAsksForAQuickStartAboveTheCustomerLevel)
{
    for (uint16_t level : {1, 0}) {
        SCOPED_TRACE(level);
        // Cleared per level, since the run at level 1 leaves a request that would spoil the 0
        // expected at level 0.
        variable.COMPRESSOR_QUICKSTART = 0;
        DISPLAY_Init();
        DISPLAY_Run();
        DISPLAY_PushState(DISPLAY_STATE_MENU);
        // Set after DISPLAY_Init, which writes the access level itself.
        variable.ACCESS_LEVEL = level;
        EXPECT_EQ(DISPLAY_KeyListener(KEYEVENT_KNOB_PRESS), 0);
        EXPECT_TRUE(TIMER_IsRunning(TIMER_QUICKMENU));

        TIMER_SetDone(TIMER_QUICKMENU);
        DISPLAY_Run();
        EXPECT_EQ(+variable.COMPRESSOR_QUICKSTART, level != 0 ? 1 : 0);
        EXPECT_EQ(DISPLAY_KeyListener(KEYEVENT_KNOB_RELEASE), 1) << "the long press's release is consumed";
        // The second release gets 0: the long press swallows a single release, and does so at
        // level 0 too, where no quick start is asked for.
        EXPECT_EQ(DISPLAY_KeyListener(KEYEVENT_KNOB_RELEASE), 0);
    }
}

TEST_F(Display, TheRestartStateWaitsASecondAndThenForTheBoardsValues)
{
    // A board that answers at second 0, and one that does not answer: given up 2 s after the wait.
    const std::vector<std::pair<uint8_t, uint32_t>> runs[] = {
        {{58, DISPLAY_STATE_RESTART}, {59, DISPLAY_STATE_RESTART}, {0, DISPLAY_STATE_MAIN}},
        {{58, DISPLAY_STATE_RESTART}, {59, DISPLAY_STATE_RESTART}, {0, DISPLAY_STATE_RESTART},
         {1, DISPLAY_STATE_MAIN}},
    };
    for (size_t run = 0; run < std::size(runs); ++run) {
        SCOPED_TRACE(run);
        DISPLAY_Init();
        DISPLAY_Run();
        variable.MV_DOWNLOADING_VARIABLES = 1;
        // Starting at 58 makes the seconds wrap from 59 to 0 during the wait, so elapsed time must
        // be counted across the minute. From 58 to 1 is 3 s: the first second plus the 2 s given
        // to a silent board.
        variable.DATE_SEC = 58;
        DISPLAY_PushState(DISPLAY_STATE_RESTART);
        DISPLAY_Run();  // the state entered
        for (const auto& [second, top] : runs[run]) {
            variable.DATE_SEC = second;
            // Plays the board that answers. In the second run the flag stays set, and the check
            // after the loop then shows that the display driver cleared it on giving up.
            if (run == 0 && second == 0) {
                variable.MV_DOWNLOADING_VARIABLES = 0;
            }
            DISPLAY_Run();
            EXPECT_EQ(DISPLAY_GetTopState(), top) << "second " << +second;
        }
        EXPECT_EQ(+variable.MV_DOWNLOADING_VARIABLES, 0);
    }
}

TEST_F(Display, TheStackHoldsSixAndAPopOfTheEmptyStackSaysSo)
{
    DISPLAY_ClearStates();
    for (uint32_t state = 1; state <= 7; ++state) {
        // The seventh push is dropped and the six older states stay as they are. No DISPLAY_Run
        // happens here, so the numbers need no screens.
        DISPLAY_PushState(state);
    }
    EXPECT_EQ(Stack(), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6}));
    DISPLAY_ClearStates();
    EXPECT_EQ(DISPLAY_PopState(), DISPLAY_NO_STATE);
}

TEST_F(Display, AStateWithoutAScreenIsReportedOnceAndPoppedAndAnEmptyStackShowsTheMainScreen)
{
    DISPLAY_Init();
    DISPLAY_Run();
    DISPLAY_PushState(999);
    DISPLAY_Run();
    // The second pass would report again if the unknown state were still on the stack.
    DISPLAY_Run();
    EXPECT_EQ(reports(), std::vector<std::string>{"message Unimplemented display state"});
    EXPECT_EQ(Stack(), std::vector<uint32_t>{DISPLAY_STATE_MAIN});

    DISPLAY_ClearStates();
    DISPLAY_Run();
    EXPECT_EQ(Stack(), std::vector<uint32_t>{DISPLAY_STATE_MAIN});
}

}  // namespace
