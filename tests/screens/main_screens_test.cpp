// The main screens: entry, the rotation of the circuits and of brand 4's top line, the keys into
// the menus with brand 4's access gesture, the clock's colon, the values drawn, and pictures of
// both for review.
#include <gtest/gtest.h>

#include <vector>

#include "../menu/picture.h"
#include "../ui/screen.h"
#include "gen/bitmaps.h"
#include "screen_fixture.h"
#include "ui/main_screens.h"
#include "ui/menu_commands.h"
#include "ui/menusys.h"

namespace {

// Drives the two main screens second by second and checks both their state and the pixels they
// leave. UI_BRAND picks the screen function and DATE_SEC is the clock it sees, so a test sets
// variables, enters the screen with `entered` true and then passes later seconds. Key events go in
// between passes, since a screen acts on them in its next one. Variables keep their values within
// a test, so loops over brands or cases set again what the round before has changed.
class MainScreens : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        MENUSYS_Init(DISPLAY_MenuCallback);
    }

    // One pass of the brand's main screen at the given clock second.
    static bool Pass(uint8_t second, bool entered = false)
    {
        // Set before the call, as redraw and rotation both depend on the second the screen finds
        // there.
        variable.DATE_SEC = second;
        return variable.UI_BRAND == 4 ? UI_MainScreenHalvorn(entered) : UI_MainScreen(entered);
    }

    // The screen's rotation index after each pass from second 0 to `last`.
    static std::vector<int> Rotation(const MainScreenRotation& screen, int last, int every)
    {
        std::vector<int> shown;
        for (int second = 0; second <= last; ++second) {
            Pass(static_cast<uint8_t>(second), second == 0);
            // Sampled after the pass, so a change due at a second counts there: last 30 and every
            // 10 give the four values for 0, 10, 20 and 30.
            if (second % every == 0) {
                shown.push_back(screen.index);
            }
        }
        return shown;
    }
};

TEST_F(MainScreens, EnteringLowersTheAccessLevelToCustomer)
{
    for (const uint8_t brand : {1, 4}) {
        variable.UI_BRAND = brand;
        // Raised again for the second brand; left at 0 by the first round, the check would pass
        // without the screen doing anything.
        variable.ACCESS_LEVEL = 2;
        EXPECT_TRUE(Pass(0, true));
        EXPECT_EQ(+variable.ACCESS_LEVEL, 0) << "brand " << +brand;
    }
}

TEST_F(MainScreens, CircuitsRotateEveryTenSecondsOverTheExtraBoardsThatDriveAMixingValve)
{
    variable.IOB2741_2_EXTERN_HEAT_CONNECTED = 1;
    variable.MIXING_VALVE_MODE_2 = 1;
    variable.IOB2741_5_EXTERN_HEAT_CONNECTED = 1;
    variable.MIXING_VALVE_MODE_5 = 2;
    variable.IOB2741_3_EXTERN_HEAT_CONNECTED = 1;  // connected, but no mixing valve
    // A board's circuit number is one above its own: board 2 gives 3 and board 5 gives 6, while
    // board 3 would give 4 but is passed over. At second 30 the list starts again with 1.
    EXPECT_EQ(Rotation(UI_main_screen, 30, 10), (std::vector<int>{1, 3, 6, 1}));
    EXPECT_TRUE(ShowsBitmap(40, 42, BITMAP_CIRCUIT_1));
    Pass(40);
    EXPECT_TRUE(ShowsBitmap(40, 42, BITMAP_CIRCUIT_3));
}

TEST_F(MainScreens, TheKnobRedrawsAtOnceAndWithoutExtraCircuitsKeepsCircuitOne)
{
    Pass(0, true);
    Pass(3);
    // Second 3 is already drawn, so the blanked display stays dark on another pass until the clock
    // moves on or a key arrives.
    GDD_ClearScreen(0);
    Pass(3);
    EXPECT_EQ(LitCount(), 0) << "one redraw a second";
    Key(KEYEVENT_KNOB_RIGHT);
    Pass(3);
    EXPECT_GT(LitCount(), 0);
    // No extra board is connected, so the next circuit is circuit 1 again. The turn still restarts
    // the ten seconds: 3 + 10 = 13.
    EXPECT_EQ(UI_main_screen.index, 1);
    EXPECT_EQ(UI_main_screen.deadline, 13);
}

TEST_F(MainScreens, AScreenCalledWithoutEntryDrawsCircuitOne)
{
    // Zeroed state has index 0, which is no circuit; a plain pass has to turn it into 1 before
    // drawing.
    UI_main_screen = {};
    Pass(5);
    EXPECT_EQ(UI_main_screen.index, 1);
    EXPECT_TRUE(ShowsBitmap(40, 42, BITMAP_CIRCUIT_1));
}

TEST_F(MainScreens, TheTopLineOfBrand4RotatesEveryFourSecondsAndSkipsWhatIsNotThere)
{
    variable.UI_BRAND = 4;
    struct Case {
        const char* plant;
        bool hot_water_sensor;
        bool pool;
        std::vector<int> lines;  // 0 flow, 1 outdoor, 2 hot water, 3 pool
    };
    const Case cases[] = {
        {"hot water first after entry, no pool", true, false, {2, 0, 1, 2, 0}},
        {"with a pool", true, true, {2, 3, 0, 1, 2}},
        {"without a hot-water sensor", false, true, {0, 1, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        variable.SENSORS_E41_T3_ACKNOWLEDGED = c.hot_water_sensor;
        variable.POOL_ACTIVE = c.pool;
        EXPECT_EQ(Rotation(UI_main_screen_halvorn, 16, 4), c.lines) << c.plant;
    }
}

struct KeyCase {
    const char* what;
    uint8_t brand;
    uint8_t configuration;
    uint8_t held;          // keys held down
    uint8_t access_level;  // set after entry
    uint32_t event;
    uint16_t menu;  // entered; 0: the screen stays
    uint8_t level_after;
};

TEST_F(MainScreens, KeysEnterTheirMenus)
{
    constexpr uint8_t kGesture = KEYBOARD_KEY_INFO | KEYBOARD_KEY_MODE;
    // Brand 1 opens the mode menu on the press, brand 4 on the release, and a held Info blocks
    // both. For Menu on brand 4, Info and Mode held together lead to the installer menu at level
    // 1, Info alone doesn't, and level 2 without held keys gets there too but comes down to 1.
    const KeyCase cases[] = {
        {"Mode pressed", 1, 1, 0, 0, KEYEVENT_MODE_PRESS, MENUSYS_MENU_MODE, 0},
        {"Mode pressed with Info held", 1, 1, KEYBOARD_KEY_INFO, 0, KEYEVENT_MODE_PRESS, 0, 0},
        {"Mode released", 1, 1, 0, 0, KEYEVENT_MODE_RELEASE, 0, 0},
        {"Menu released", 1, 1, 0, 0, KEYEVENT_MENU_RELEASE, MENUSYS_MENU_MAIN, 0},
        {"Menu released in configuration 0", 1, 0, 0, 0, KEYEVENT_MENU_RELEASE, MENUSYS_MENU_INVERTER, 0},
        {"brand 4: Mode released", 4, 1, 0, 0, KEYEVENT_MODE_RELEASE, MENUSYS_MENU_MODE, 0},
        {"brand 4: Mode pressed", 4, 1, 0, 0, KEYEVENT_MODE_PRESS, 0, 0},
        {"brand 4: Mode released with Info held", 4, 1, KEYBOARD_KEY_INFO, 0, KEYEVENT_MODE_RELEASE, 0, 0},
        {"brand 4: Menu released", 4, 1, 0, 0, KEYEVENT_MENU_RELEASE, MENUSYS_MENU_CUSTOMER, 0},
        {"brand 4: Menu released with Info held", 4, 1, KEYBOARD_KEY_INFO, 0, KEYEVENT_MENU_RELEASE,
         MENUSYS_MENU_CUSTOMER, 0},
        {"brand 4: the access gesture", 4, 1, kGesture, 0, KEYEVENT_MENU_RELEASE, MENUSYS_MENU_INSTALLER, 1},
        {"brand 4: Menu released at service level", 4, 1, 0, 2, KEYEVENT_MENU_RELEASE, MENUSYS_MENU_INSTALLER, 1},
    };
    for (const KeyCase& c : cases) {
        variable.UI_BRAND = c.brand;
        variable.CONFIGURATION = c.configuration;
        // Clears the menu the previous case opened, so that 0 afterwards means that none was
        // entered.
        MENUSYS_Init(DISPLAY_MenuCallback);
        Pass(0, true);
        // Set after the entry pass, which lowers the level to 0 and would wipe the case's value.
        variable.ACCESS_LEVEL = c.access_level;
        ReleaseAll();
        Hold(c.held);
        Key(c.event);
        // The screen returns true while it stays on top and false once it has handed over to a
        // menu.
        EXPECT_EQ(Pass(1), c.menu == 0) << c.what;
        EXPECT_EQ(MENUSYS_GetCurrentMenu(), c.menu) << c.what;
        EXPECT_EQ(+variable.ACCESS_LEVEL, c.level_after) << c.what;
    }
}

TEST_F(MainScreens, OddSecondsHideTheClocksColon)
{
    variable.DATE_HOUR = 12;
    variable.DATE_MIN = 34;
    const int colon = GDD_TextWidth("12");
    for (const uint8_t brand : {1, 4}) {
        variable.UI_BRAND = brand;
        Pass(2, true);
        EXPECT_TRUE(Shows(0, 112, "12:34")) << +brand;
        EXPECT_GT(LitIn(colon, 112, 3, 16), 0) << +brand;
        Pass(3);
        EXPECT_EQ(LitIn(colon, 112, 3, 16), 0) << +brand;
    }
}

TEST_F(MainScreens, TheCommonScreenShowsTheValuesOfItsCircuitAndTheBrokenSensorMark)
{
    // Temperatures count tenths of a degree: 355 is drawn as 35,5 and -35 as -3,5.
    variable.SENSORS_E11_T1_DISPLAY_TEMP = 355;
    variable.SENSORS_E11_T5_ACKNOWLEDGED = 1;
    variable.SENSORS_E11_T5_DISPLAY_TEMP = -8531;
    variable.SENSORS_E10_T2_DISPLAY_TEMP = -35;
    variable.SENSORS_E41_T3_ACKNOWLEDGED = 1;
    variable.SENSORS_E41_T3_DISPLAY_TEMP = 480;
    Pass(0, true);
    const std::string flow = Degrees("35,5");
    EXPECT_TRUE(ShowsRightAligned(71, 52, flow));
    const std::string broken = Degrees("--,-");
    EXPECT_TRUE(Shows(146 - 2 * GDD_TextWidth(broken.c_str()), 52, broken, true));
    const std::string outdoor = Degrees("-3,5");
    EXPECT_TRUE(Shows(236 - 2 * GDD_TextWidth(outdoor.c_str()), 52, outdoor, true));
    EXPECT_TRUE(ShowsRightAligned(71, 72, Degrees("48,0")));
    EXPECT_TRUE(ShowsBitmap(220, 10, BITMAP_THERMOMETER));
}

TEST_F(MainScreens, Brand4DrawsTheLargeValueRightToLeftWithItsGlyphs)
{
    variable.UI_BRAND = 4;
    variable.SENSORS_E11_T5_STATUS = 1;
    variable.SENSORS_E11_T5_DISPLAY_TEMP = 215;
    Pass(0, true);
    // "21,5°C" from x 238 leftwards, a pixel apart, the separator on the digits' baseline.
    const GDD_bitmap* separator = TEXT_GetDecimalSeparator() == ',' ? BITMAP_LARGE_COMMA : BITMAP_LARGE_DOT;
    // One more than 238, because a step takes off the glyph's width plus one: a glyph 10 wide
    // starts at 228, and the next one ends at 226, leaving column 227 blank. The checks share this
    // x, so they must run from the last glyph to the first.
    int x = 239;
    const auto next = [&x](const GDD_bitmap* glyph) { return x -= GDD_BitmapWidth(glyph) + 1; };
    EXPECT_TRUE(ShowsBitmap(next(BITMAP_LARGE_CELSIUS), 48, BITMAP_LARGE_CELSIUS));
    EXPECT_TRUE(ShowsBitmap(next(BITMAP_LARGE_DEGREE), 48, BITMAP_LARGE_DEGREE));
    EXPECT_TRUE(ShowsBitmap(next(BITMAP_LARGE_5), 48, BITMAP_LARGE_5));
    EXPECT_TRUE(ShowsBitmap(next(separator), 77, separator));
    EXPECT_TRUE(ShowsBitmap(next(BITMAP_LARGE_1), 48, BITMAP_LARGE_1));
    EXPECT_TRUE(ShowsBitmap(next(BITMAP_LARGE_2), 48, BITMAP_LARGE_2));
    const char* room = TEXT_GetString(TXT_ROOM);
    // Here x is still the left edge of the 2; the room label ends three pixels before it.
    EXPECT_TRUE(Shows(x - 3 - GDD_TextWidth(room), 72, room));
}

TEST_F(MainScreens, PicturesOfBothBrands)
{
    variable.DATE_HOUR = 7;
    variable.DATE_MIN = 45;
    variable.SENSORS_E11_T1_DISPLAY_TEMP = 352;
    variable.SENSORS_E11_T1_TEMP = 352;
    variable.SENSORS_E11_T5_ACKNOWLEDGED = 1;
    variable.SENSORS_E11_T5_STATUS = 1;
    variable.SENSORS_E11_T5_DISPLAY_TEMP = 214;
    variable.SENSORS_E10_T2_DISPLAY_TEMP = -48;
    variable.SENSORS_E41_T3_ACKNOWLEDGED = 1;
    variable.SENSORS_E41_T3_DISPLAY_TEMP = 487;
    variable.SENSORS_E41_T3_TEMP = 447;
    variable.COMPRESSOR_E21_E1 = 1;
    variable.HEATING_E21_REQUEST = 1;
    variable.ADDITIONAL_E71_E1_E1 = 1;
    variable.ROOM_TIMECONTROLLED = 1;
    Pass(0, true);
    SavePicture("main-screen-morvane.png");
    variable.UI_BRAND = 4;
    // Entered again, since the other brand has its own screen function and rotation state.
    Pass(0, true);
    SavePicture("main-screen-halvorn.png");
}

}  // namespace
