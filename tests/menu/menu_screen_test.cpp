// The menu screen on synthetic menus: the refresh cycle driven by a fake tick, what it redraws
// and when it redraws the whole menu, the cursor and page under the keys, leaving the menus,
// action chains, scrolling captions, brand 4's layouts and the text parts of a menu text.
#include <initializer_list>

#include "../ui/screen.h"
#include "core/keyevent.h"
#include "core/rti.h"
#include "gen/menu_commands.h"
#include "menu_fixture.h"
#include "ui/gdd.h"
#include "ui/menu_screen.h"
#include "ui/widgets.h"

namespace {

constexpr uint16_t kTop = MENUSYS_FIRST_NODE;
// The countdown runs from kPeriod - 1 down to 0 and reloads on the tick after that, so a cycle
// takes kPeriod ticks. By the states expected below that is 199: the values are read at tick 150
// and again at tick 349.
constexpr uint16_t kPeriod = UI_MENU_COUNTDOWN_BASE + 49;  // tick-table calls of one refresh cycle

// A pixel that no menu drawing touches: gone after a full redraw.
constexpr uint8_t kSentinelX = 1;
constexpr uint8_t kSentinelY = 126;

// A menu of n information lines "Row" with dynamic value i + 10, visible while condition i + 10
// has a text.
std::string Rows(int count)
{
    std::string body = "menu\tT0\n";
    // Conditions start at 10 to stay clear of dynamic texts 1 and 2, which the texts planted in
    // SetUp show as values. Erasing the answer of a condition hides its row and changes no value.
    for (int i = 0; i < count; ++i) {
        body += "\tinfo\tT2\tvisible=dyn:" + std::to_string(i + 10) + "\n";
    }
    return body;
}

class MenuScreen : public MenuFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to come first: it copies the default variables over `variable` and
        // empties the answers, so a brand, access level or answer set before it would be lost.
        MenuFixture::SetUp();
        RTI_Init();
        KEYEVENT_Init();
        GDD_Init();
        GDD_ClearScreen(0);
        variable.UI_BRAND = 1;
        variable.SETUP_COMPLETED = 1;
        variable.ACCESS_LEVEL = 0;
        PlantText(0, "Things");
        // The "\\r" is a backslash and the letter r in the text itself, the mark that parts the
        // caption from the value. Code 0x8001 is answered from answers()[1], so a row with this
        // text has the value "21.5".
        PlantText(1, "Temperature\\r" + Placeholder(0x8001));
        PlantText(2, "Pump\\rOn");
        PlantText(3, "Settings");
        PlantText(4, "Level\\r5");
        PlantText(5, "Row" "\\r" + Placeholder(0x8002));
        answers()[1] = "21.5";
        UI_MenuInit();
    }

    void TearDown() override
    {
        // The screen is closed while the synthetic image is still installed; the base TearDown
        // then puts the controller's own pages back.
        UI_MenuExit();
        MenuFixture::TearDown();
    }

    // A pass of the screen with the event (if any) waiting for it, as the main loop hands it on.
    static bool Pass(uint32_t event = KEYEVENT_NONE, bool entered = false)
    {
        if (event != KEYEVENT_NONE) {
            KEYEVENT_Put(event);
        }
        // Dispatching happens with or without a new event, because a key put during an action
        // chain is read only by a later pass. The result is true while the menus stay open and
        // false once they have been left.
        KEYEVENT_Dispatch();
        return UI_MenuScreen(entered);
    }

    static void Tick(int calls = 1)
    {
        for (int i = 0; i < calls; ++i) {
            UI_MenuTick();
        }
    }

    // Ticks and passes one by one through a whole refresh cycle, back to its start.
    static void RunCycle()
    {
        // State 0 is both the start and the end of a cycle, so one loop waits for the refresh to
        // leave it and a second for its return. Each tick gets its own pass, so no step is run
        // late. Nothing bounds the loops: a refresh that stays in one state would hang the test.
        do {
            Tick();
            Pass();
        } while (UI_menu.refresh_state == 0);
        do {
            Tick();
            Pass();
        } while (UI_menu.refresh_state != 0);
    }

    void Open(const std::string& body)
    {
        Install(body);
        MENUSYS_EnterMenu(kTop, 0);
        Pass(KEYEVENT_NONE, true);
        // Lit only after the entering pass, which draws the whole menu and would wipe it. From
        // here on a dark sentinel means that a full redraw has happened.
        GDD_SetPixel(kSentinelX, kSentinelY, 1);
    }

    static std::vector<uint8_t> Screen() { return {GDD_buffer, GDD_buffer + GDD_BUFFER_SIZE}; }

    // Makes the rows of Rows() visible.
    static void ShowRows(int count)
    {
        for (int i = 0; i < count; ++i) {
            answers()[static_cast<uint16_t>(i + 10)] = "1";
        }
    }
};

TEST_F(MenuScreen, AChangedValueIsWipedAndRedrawnOnceAPeriodWithoutAFullRedraw)
{
    Open("menu\tT0\n\tinfo\tT1\n\tinfo\tT2\n");
    EXPECT_EQ(UI_menu.countdown, kPeriod - 1);
    EXPECT_STREQ(UI_menu.rows[0].value, "21.5");
    answers()[1] = "22.25";

    // The states the cycle passes through, with the tick at which each began.
    std::vector<std::pair<int, int>> states{{0, 0}};
    // Two periods end at tick 398, just when the second cycle returns to state 0, so the loop
    // covers the last expected entry and nothing beyond it.
    for (int tick = 1; tick <= 2 * kPeriod; ++tick) {
        Tick();
        Pass();
        // Only the state left at the end of a pass is recorded. States run through within one
        // pass, such as 3 between 2 and 4, do not appear.
        if (UI_menu.refresh_state != states.back().second) {
            states.emplace_back(tick, UI_menu.refresh_state);
        }
    }
    // The countdown starts at 198 and is 48 after 150 ticks, which gives the first entry after the
    // start. The second cycle repeats the first 199 ticks later: 150 becomes 349, and 199 becomes
    // 398.
    const std::vector<std::pair<int, int>> expected = {
        {0, 0},                 // waiting for the countdown to reach 48
        {150, 2}, {151, 4},     // values read, first wipe due
        {152, 5}, {162, 7},     // each further wipe 5 ticks after the 5 its predecessor used
        {172, 9}, {182, 11},
        {192, 13},              // redrawn; waiting for the countdown's reload
        {199, 0},
        {349, 2}, {350, 4}, {351, 5}, {361, 7}, {371, 9}, {381, 11}, {391, 13}, {398, 0},
    };
    EXPECT_EQ(states, expected);
    EXPECT_STREQ(UI_menu.rows[0].value, "22.25");
    EXPECT_FALSE(UI_menu.rows[0].value_changed);
    EXPECT_TRUE(Lit(kSentinelX, kSentinelY)) << "no full redraw";

    // What the cycle left on the screen is what a full redraw draws.
    std::vector<uint8_t> refreshed = Screen();
    UI_DrawMenu();
    const int sentinel = kSentinelY * GDD_BYTES_PER_ROW + kSentinelX / 8;
    // The full redraw has wiped the sentinel, so its byte, the first of pixel row 126, is taken
    // from the new picture. Every other byte still has to match.
    refreshed[sentinel] = GDD_buffer[sentinel];
    EXPECT_EQ(refreshed, Screen());
}

TEST_F(MenuScreen, AnItemThatDisappearsRedrawsTheMenuWithTheCursorRowAtTheTop)
{
    ShowRows(8);
    Open(Rows(8));
    for (int i = 0; i < 4; ++i) {
        Pass(KEYEVENT_KNOB_RIGHT);
    }
    ASSERT_EQ(MENUSYS_GetCursorRow(), 4);
    ASSERT_EQ(UI_menu.first_row, 2);
    // Lit again after the key presses, so that a redraw made while the page scrolled is not
    // mistaken for the one under test.
    GDD_SetPixel(kSentinelX, kSentinelY, 1);

    answers().erase(12);  // item 2 goes out of sight
    RunCycle();
    EXPECT_FALSE(Lit(kSentinelX, kSentinelY)) << "a full redraw";
    // The cursor stays on the same item, which moves from row 4 to row 3 because a row above it
    // has gone. The page then starts at that row, not at row 2 as it did before.
    EXPECT_EQ(MENUSYS_GetCursorRow(), 3);
    EXPECT_EQ(UI_menu.first_row, 3);
    EXPECT_EQ(UI_menu.rows[0].node, MENUSYS_GetVisibleItem(3));
}

TEST_F(MenuScreen, TheKnobMovesTheCursorAndThePageFollowsIt)
{
    ShowRows(6);
    Open(Rows(6));
    struct Step {
        uint32_t key;
        uint16_t cursor_row;
        int16_t first_row;
    };
    // The minus key moves down like a turn to the right, the plus key up like a turn to the left.
    // The page shifts only when the cursor would leave its three rows: row 3 needs first row 1,
    // while going back from 5 to 3 keeps first row 3. At the last item a further turn changes
    // nothing.
    const Step steps[] = {
        {KEYEVENT_KNOB_RIGHT, 1, 0}, {KEYEVENT_KNOB_RIGHT, 2, 0}, {KEYEVENT_MINUS_PRESS, 3, 1},
        {KEYEVENT_KNOB_RIGHT, 4, 2}, {KEYEVENT_KNOB_RIGHT, 5, 3}, {KEYEVENT_KNOB_RIGHT, 5, 3},
        {KEYEVENT_KNOB_LEFT, 4, 3},  {KEYEVENT_KNOB_LEFT, 3, 3},  {KEYEVENT_PLUS_PRESS, 2, 2},
    };
    for (const Step& step : steps) {
        Pass(step.key);
        EXPECT_EQ(MENUSYS_GetCursorRow(), step.cursor_row);
        EXPECT_EQ(UI_menu.first_row, step.first_row);
    }
    EXPECT_EQ(UI_menu.rows_on_page, 3);
}

TEST_F(MenuScreen, AMenuOfTwoItemsShowsTwoRowsAndAScrollBarWithoutThumb)
{
    Open("menu\tT0\n\tinfo\tT1\n\tinfo\tT2\n");
    EXPECT_EQ(UI_menu.rows_on_page, 2);
    EXPECT_EQ(UI_menu.rows[1].node, MENUSYS_GetVisibleItem(1));
    int lit = 0;
    // Column 235 holds the scroll bar. The loop looks at 107 pixels, of which a dotted track
    // lights about half; a solid thumb would push the count past the limit of 60.
    for (uint8_t y = 20; y < 127; ++y) {
        lit += Lit(235, y);
    }
    EXPECT_LT(lit, 60) << "a dotted track only";
    EXPECT_TRUE(Lit(2, 21)) << "the selected row is filled";
}

TEST_F(MenuScreen, BackFromASubmenuPutsTheItemLeftNearTheMiddleOfThePage)
{
    std::string body = "menu\tT0\n";
    for (int i = 0; i < 8; ++i) {
        body += i == 5 ? "\tmenu\tT3\n\t\tinfo\tT4\n" : "\tinfo\tT2\n";
    }
    Open(body);
    for (int i = 0; i < 5; ++i) {
        Pass(KEYEVENT_KNOB_RIGHT);
    }
    Pass(KEYEVENT_KNOB_RELEASE);
    EXPECT_NE(MENUSYS_GetCurrentMenu(), kTop);
    EXPECT_EQ(UI_menu.first_row, 0);

    Pass(KEYEVENT_ESCAPE_RELEASE);
    EXPECT_EQ(MENUSYS_GetCurrentMenu(), kTop);
    EXPECT_EQ(MENUSYS_GetCursorRow(), 5);
    // Turning the knob down to row 5 had left rows 3 to 5 on the page. First row 4 therefore shows
    // that the page is worked out anew on the way back, as the row of the item left minus one.
    EXPECT_EQ(UI_menu.first_row, 4) << "rows 4, 5, 6 with the submenu in the middle";
}

TEST_F(MenuScreen, EscapeAtTheRootLeavesOnlyOnceTheStartUpIsCompleted)
{
    variable.SETUP_COMPLETED = 0;
    Open("menu\tT0\n\tinfo\tT2\n");
    EXPECT_TRUE(Pass(KEYEVENT_ESCAPE_RELEASE));
    EXPECT_EQ(MENUSYS_GetCurrentMenu(), kTop);
    std::vector<uint8_t> with_message = Screen();
    // The message is drawn once more over the saved screen. If nothing changes, it was already
    // there.
    UI_ShowMessage(TEXT_GetString(TXT_COMPLETE_START_UP));
    EXPECT_EQ(with_message, Screen()) << "\"Please complete Start-up\" shown";

    variable.SETUP_COMPLETED = 1;
    EXPECT_FALSE(Pass(KEYEVENT_ESCAPE_RELEASE));
    EXPECT_EQ(MENUSYS_GetCurrentMenu(), 0);
}

TEST_F(MenuScreen, TheMenuKeyLeavesEveryMenuOnceTheStartUpIsCompleted)
{
    Open("menu\tT0\n\tmenu\tT3\n\t\tinfo\tT4\n");
    Pass(KEYEVENT_KNOB_RELEASE);
    ASSERT_NE(MENUSYS_GetCurrentMenu(), kTop);
    variable.SETUP_COMPLETED = 0;
    // Refused from inside the submenu as well, and the menu stays open. Once the start-up is
    // completed, one press leaves from any depth, where Escape goes back a single level.
    EXPECT_TRUE(Pass(KEYEVENT_MENU_RELEASE));
    variable.SETUP_COMPLETED = 1;
    EXPECT_FALSE(Pass(KEYEVENT_MENU_RELEASE));
    EXPECT_EQ(MENUSYS_GetCurrentMenu(), 0);
}

TEST_F(MenuScreen, ASettingRunsItsChainOneElementAPassAndHoldsTheRefreshMeanwhile)
{
    Open("menu\tT0\n\tsetting\tT4\n\t\tcommand\tSTEPS_10\n\t\tedit\tHEATING_REGULATOR_P\n\tinfo\tT2\n");
    Pass(KEYEVENT_KNOB_RELEASE);
    EXPECT_TRUE(MENUSYS_IsChainActive());
    // The pass that selects the setting also runs the first element of its chain, so one call is
    // already recorded. A command is called with argument 0, an edit with the variable's ID.
    EXPECT_EQ(calls(), (std::vector<Call>{{STEPS_10, 0}}));
    const uint16_t countdown = UI_menu.countdown;
    Tick(10);
    EXPECT_EQ(UI_menu.countdown, countdown) << "held while the chain runs";
    // The key arrives while the chain is active: this pass runs the edit and leaves the key
    // waiting. The next pass finds the chain at its end and redraws the menu, and only the one
    // after that moves the cursor.
    Pass(KEYEVENT_KNOB_RIGHT);
    EXPECT_EQ(calls(), (std::vector<Call>{{STEPS_10, 0}, {MENU_EDIT, ID_HEATING_REGULATOR_P}}));
    GDD_SetPixel(kSentinelX, kSentinelY, 1);
    Pass();
    EXPECT_FALSE(MENUSYS_IsChainActive());
    EXPECT_FALSE(Lit(kSentinelX, kSentinelY)) << "the menu drawn anew when the chain has ended";
    Pass();
    EXPECT_EQ(MENUSYS_GetCursorRow(), 1) << "the key that waited during the chain is read now";
}

TEST_F(MenuScreen, ALongSelectedCaptionScrollsTwoLinesACycle)
{
    PlantText(6, "One two three four five six seven eight nine\\r" + Placeholder(0x8002));
    // A value this wide narrows the room for the caption, which gets 225 less the value's width,
    // and so forces it onto many lines.
    answers()[2] = "MMMMMMMMMMMMMMMMMMM";
    Open("menu\tT0\n\tinfo\tT6\n\tinfo\tT2\n");
    char wrapped[UI_WRAP_BUFFER_SIZE];
    const uint8_t lines = UI_WrapText("One two three four five six seven eight nine", wrapped,
                                      static_cast<uint8_t>(225 - UI_menu.rows[0].value_width));
    ASSERT_EQ(lines, 5) << wrapped;
    EXPECT_EQ(UI_menu.caption_lines, 5);
    std::vector<int> offsets{UI_menu.scroll_offset};
    for (int cycle = 0; cycle < 4; ++cycle) {
        RunCycle();
        offsets.push_back(UI_menu.scroll_offset);
    }
    // The offset grows by 2 while lines remain: 0, 2, 4. The next step would be 6, beyond the 5
    // lines, so it starts again at 0.
    EXPECT_EQ(offsets, (std::vector<int>{0, 2, 4, 0, 2}));
}

TEST_F(MenuScreen, BrandFourShowsASettingAloneAndRedrawsItEverySixtyOneTicks)
{
    variable.UI_BRAND = 4;
    // SetUp initialised the screen under brand 1, so it is reset after the brand has changed and
    // before the menu is opened.
    UI_MenuReset();
    answers()[2] = "7";
    Open("menu\tT0\n\tsetting\tT5\n\t\tcommand\tSTEPS_10\n\tmenu\tT3\n\t\tinfo\tT4\n\t\tinfo\tT2\n");
    EXPECT_FALSE(UI_menu.list_mode);
    EXPECT_EQ(UI_MenuRowsPerPage(), 1);
    EXPECT_EQ(UI_menu.countdown, 61);

    answers()[2] = "8";
    // 60 ticks take the countdown from 61 to 1 and nothing is drawn. The 61st brings the redraw
    // and the reload to 61.
    Tick(60);
    Pass();
    EXPECT_TRUE(Lit(kSentinelX, kSentinelY));
    Tick();
    Pass();
    EXPECT_FALSE(Lit(kSentinelX, kSentinelY)) << "the single item drawn whole";
    EXPECT_EQ(UI_menu.countdown, 61);

    // The Menu key: its press selects a setting, its release enters a submenu.
    Pass(KEYEVENT_MENU_RELEASE);
    EXPECT_EQ(MENUSYS_GetCurrentMenu(), kTop) << "no submenu under the cursor";
    Pass(KEYEVENT_MENU_PRESS);
    EXPECT_EQ(calls(), (std::vector<Call>{{STEPS_10, 0}}));
    // Lets the chain of one element come to its end; until then the knob event below would be left
    // waiting.
    Pass();
    Pass(KEYEVENT_KNOB_RIGHT);
    Pass(KEYEVENT_MENU_PRESS);
    EXPECT_EQ(calls().size(), 1u) << "a submenu is not selected by the press";
    Pass(KEYEVENT_MENU_RELEASE);
    EXPECT_NE(MENUSYS_GetCurrentMenu(), kTop);
    EXPECT_TRUE(UI_menu.list_mode) << "a menu without settings is a list";
    EXPECT_EQ(UI_menu.rows_on_page, 2);
}

TEST_F(MenuScreen, BrandFourListValuesKeepRefreshingThoughItsCountdownRestsAtZero)
{
    variable.UI_BRAND = 4;
    UI_MenuReset();
    Open("menu\tT0\n\tinfo\tT1\n\tinfo\tT2\n");
    ASSERT_TRUE(UI_menu.list_mode);
    // Three different values in a row, since the first alone could be picked up by a refresh
    // already under way. The later ones appear only if the cycle starts again by itself.
    for (const char* value : {"22.0", "22.5", "23.0"}) {
        answers()[1] = value;
        // Stops as soon as the value is shown and gives up after three periods, so a stalled
        // refresh fails the test instead of hanging it.
        for (int tick = 0; tick < 3 * kPeriod && std::strcmp(UI_menu.rows[0].value, value) != 0; ++tick) {
            Tick();
            Pass();
        }
        EXPECT_STREQ(UI_menu.rows[0].value, value);
    }
    EXPECT_TRUE(Lit(kSentinelX, kSentinelY)) << "no full redraw";
}

TEST_F(MenuScreen, TextPartsSplitAtTheFirstSingleBackslash)
{
    struct Case {
        const char* text;
        uint8_t part;
        uint16_t size;
        const char* expected;
    };
    // Each "\\" here is one backslash in the text. A doubled backslash stands for a plain one and
    // does not split, even before an r, so in the fourth case the value starts only after B. A
    // value ends at the next single backslash, which leaves "C" of "C\\D". Size 4 holds three
    // characters and the closing zero.
    const Case cases[] = {
        {"Caption\\rValue", 0, 100, "Caption"},
        {"Caption\\rValue", 1, 100, "Value"},
        {"A\\\\B\\rC\\D", 0, 100, "A\\B"},
        {"A\\\\rB\\rC\\D", 1, 100, "C"},
        {"No value", 1, 100, ""},
        {"No value", 0, 100, "No value"},
        {"Caption\\rValue", 0, 4, "Cap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char out[100];
        UI_ExtractTextPart(c.text, c.part, out, c.size);
        EXPECT_STREQ(out, c.expected);
    }
}

}  // namespace
