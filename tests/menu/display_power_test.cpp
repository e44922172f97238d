// The display driver in the powered controller: the start-up menu used through its settings,
// with pictures of the display for review in the build folder and the edits found in the
// EEPROM image after power-down, its heating curve drawn from the stored settings, its
// completion refused while a required row is unanswered; the customer's holiday switched on
// before its dates; and a restart asked for from inside a screen.
#include <cstring>

#include "../firmware/power_fixture.h"
#include "core/keyevent.h"
#include "core/sysvar/variable.h"
#include "core/text.h"
#include "picture.h"
#include "ui/display.h"
#include "ui/gdd.h"
#include "ui/menusys.h"
#include "ui/setvariable.h"
#include "ui/widgets.h"

namespace {

class PoweredDisplay : public PowerFixture {
protected:
    // A controller with a language and a configuration whose set-up is not completed: the
    // power-up opens the start-up menu.
    void SetUp() override
    {
        PowerFixture::SetUp();
        Switch(1);
        TEXT_SetLanguageByCode('e' << 8 | 'n');
        variable.CONFIGURATION = 1;
        for (uint16_t id : {ID_LANGUAGE, ID_LANGUAGE_ISO639_1, ID_CONFIGURATION}) {
            SYSVAR_Save(id);
        }
        Switch(0);
        Switch(1);
        TakeReports();
    }

    static void Pass(uint32_t event = KEYEVENT_NONE)
    {
        if (event != KEYEVENT_NONE) {
            KEYEVENT_Put(event);
        }
        SYSTEM_MainLoopPass();
    }

    // Lets the "Saving..." box close: the clock reaches the closing second.
    static void CloseSaving()
    {
        variable.DATE_SEC = variable.POPUP_WINDOW_DELAY;
        Pass();
    }

    // Turns the knob down to the row with `text`.
    static void CursorTo(uint16_t text)
    {
        for (uint16_t rows = MENUSYS_GetVisibleCount(); rows > 0 && MENUSYS_GetCursorText() != text; --rows) {
            MENUSYS_CursorDown();
        }
        ASSERT_EQ(MENUSYS_GetCursorText(), text);
    }

    // The main screen's Menu key: brand 4's customer menu opens.
    static void OpenCustomerMenu()
    {
        ASSERT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_MAIN);
        Pass(KEYEVENT_MENU_PRESS);
        Pass(KEYEVENT_MENU_RELEASE);
        Pass();
        ASSERT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_MENU);
        ASSERT_EQ(MENUSYS_GetCurrentMenu(), MENUSYS_MENU_CUSTOMER);
    }

    // What the menu screen does with the knob on a setting: select it and run its chain, whose
    // edit element opens the set-variable screen with the row's caption.
    static void EditCursorSetting()
    {
        MENUSYS_Select();
        MENUSYS_ChainStep();
        Pass();
    }
};

TEST_F(PoweredDisplay, TheStartUpMenuCompletesTheSetUpAndItsEditsReachTheEepromImage)
{
    ASSERT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_MENU);
    ASSERT_EQ(MENUSYS_GetCurrentMenu(), MENUSYS_MENU_START_UP);
    EXPECT_EQ(+variable.ACCESS_LEVEL, 2);
    Pass();

    // "P constant": five steps up from 1.5.
    CursorTo(TXT_HEATING_P_CONSTANT);
    EditCursorSetting();
    ASSERT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_SET_VARIABLE);
    for (int step = 0; step < 5; ++step) {
        Pass(KEYEVENT_KNOB_LEFT);
    }
    SavePicture("display-edit-number.png");
    Pass(KEYEVENT_KNOB_RELEASE);
    Pass();
    CloseSaving();
    EXPECT_EQ(+variable.HEATING_REGULATOR_P, 20);
    EXPECT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_MENU);
    // The menu screen steps the chain on its own refresh, which a slow run may reach first.
    MENUSYS_ChainStep();
    EXPECT_FALSE(MENUSYS_IsChainActive()) << "the chain ends when its screen has closed";

    // The hot-water tank: chosen as installed.
    CursorTo(TXT_INFO_HOT_WATER_TANK);
    EditCursorSetting();
    Pass(KEYEVENT_KNOB_RIGHT);
    Pass(KEYEVENT_KNOB_RELEASE);
    Pass();
    CloseSaving();
    MENUSYS_ChainStep();
    EXPECT_EQ(+variable.DHW_E41_F31_INSTALLED, 1);

    // "Please complete Start-up": No becomes Yes.
    CursorTo(TXT_COMPLETE_START_UP);
    EditCursorSetting();
    Pass(KEYEVENT_KNOB_LEFT);
    SavePicture("display-edit-list.png");
    Pass(KEYEVENT_KNOB_RELEASE);
    SavePicture("display-saving.png");
    Pass();
    CloseSaving();
    Pass();
    EXPECT_EQ(+variable.SETUP_COMPLETED, 1);
    EXPECT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_MAIN) << "a completed set-up ends the start-up menu";

    Switch(0);
    EXTEEPROM_Close();
    variable.SETUP_COMPLETED = 0;
    Switch(1);
    EXPECT_EQ(SYSVAR_Read(ID_SETUP_COMPLETED), 1);
    EXPECT_EQ(+variable.SETUP_COMPLETED, 1) << "loaded from the image files";
    EXPECT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_MAIN) << "the start-up menu no longer opens";
    EXPECT_EQ(TakeReports(), std::vector<std::string>{}) << "no assertion or message on the way";
}

bool Pixel(const uint8_t* frame, int x, int y) { return ((frame[y * GDD_BYTES_PER_ROW + x / 8] >> (7 - x % 8)) & 1) != 0; }

// Whether `text` stands centred on x in the row of the curve's x labels: the frame's pixels
// there equal the text drawn alone.
bool ShowsXLabel(const char* text, int centre)
{
    constexpr int kTop = 113;  // below the axis line at 112
    uint8_t frame[sizeof GDD_buffer];
    std::memcpy(frame, GDD_buffer, sizeof frame);
    GDD_ClearScreen(0);
    const int width = GDD_TextWidth(text);
    GDD_DrawText(static_cast<uint8_t>(centre - width / 2), 112, text, 1);
    bool same = true;
    for (int y = kTop; y < GDD_HEIGHT; ++y) {
        for (int x = centre - width / 2 - 1; x <= centre + width / 2 + 1; ++x) {
            same = same && Pixel(GDD_buffer, x, y) == Pixel(frame, x, y);
        }
    }
    std::memcpy(GDD_buffer, frame, sizeof frame);
    return same;
}

// The topmost pixel of the curve in a column of the graph, 0 when there is none.
int CurveRowAt(int x)
{
    for (int y = 16; y < 112; ++y) {
        if (Pixel(GDD_buffer, x, y)) {
            return y;
        }
    }
    return 0;
}

// A fresh controller's curve, before any heating task has run: points 5 K apart from +20
// degrees to the cold limit, 0 degrees the fifth of them, rising towards the cold end (its
// underfloor curve from 22 to 35 degrees, not the display variables' factory curve to 60).
TEST_F(PoweredDisplay, TheStartUpHeatingCurveShowsTheStoredCurveBeforeTheSetUpIsCompleted)
{
    Pass();
    ASSERT_EQ(MENUSYS_GetCurrentMenu(), MENUSYS_MENU_START_UP);
    CursorTo(TXT_MENU_HEATING_CURVE);
    MENUSYS_Select();
    MENUSYS_ChainStep();
    Pass();
    ASSERT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_HEATING_CURVE);
    SavePicture("start-up-heating-curve.png");

    EXPECT_EQ(+variable.SETUP_COMPLETED, 0);
    EXPECT_TRUE(ShowsXLabel("20", 22));
    const int points = variable.HEATING_CURVE_NO_OF_POINTS;
    ASSERT_GT(points, 4);
    EXPECT_TRUE(ShowsXLabel("0", 22 + 4 * 195 / (points - 1)));
    EXPECT_TRUE(ShowsXLabel(std::to_string(variable.HEATING_CURVE_RIGHT_X_LOCAL / 10).c_str(), 217));
    const int warm = CurveRowAt(70);  // clear of the offset marks at the axis
    const int cold = CurveRowAt(200);
    EXPECT_GT(warm, 0);
    EXPECT_GT(cold, 0);
    EXPECT_LT(cold, warm - 10) << "the curve rises towards the cold end";
}

// The menus show the own circuit through display variables that are not stored: after a power
// cut they show its stored settings, not their factory values (the heating curve's screen would
// show, and save from, a curve the controller does not run on). Before the set-up is completed,
// the heating curve's screen opened from the start-up menu; after it, brand 4's customer menu
// opened from the main screen, which offers the room program with the room sensor acknowledged.
TEST_F(PoweredDisplay, AfterAPowerCutTheMenusShowTheOwnCircuitsStoredSettings)
{
    struct Twin {
        uint16_t stored, shown;
        int32_t value;
    };
    const Twin twins[] = {
        {ID_HEATING_CURVE_RIGHT_Y_LOCAL, ID_HEATING_CURVE_RIGHT_Y_GLOBAL, 450},
        {ID_HEATING_CURVE_Y5_LOCAL, ID_HEATING_CURVE_Y5_GLOBAL, 30},
        {ID_ROOM_SETPOINT_BASE_TEMP, ID_ROOM_SETPOINT_BASE_TEMP_GLOBAL, 220},
        {ID_SENSORS_E11_T5_ACKNOWLEDGED, ID_SENSORS_E1x_T5_ACKNOWLEDGED, 1},
    };
    for (const uint8_t set_up : {0, 1}) {
        SCOPED_TRACE(set_up ? "the menus" : "the start-up menu");
        variable.SETUP_COMPLETED = set_up;
        if (set_up) {
            variable.UI_BRAND = 4;
            SYSVAR_Save(ID_UI_BRAND);
        }
        SYSVAR_Save(ID_SETUP_COMPLETED);
        for (const Twin& twin : twins) {
            VARIABLE_Set(twin.stored, twin.value);
            SYSVAR_Save(twin.stored);
        }
        Switch(0);
        Switch(1);
        Pass();
        if (set_up) {
            ASSERT_NO_FATAL_FAILURE(OpenCustomerMenu());
            CursorTo(TXT_MENU_ROOM_PROGRAM);
        } else {
            CursorTo(TXT_MENU_HEATING_CURVE);
            EditCursorSetting();
            ASSERT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_HEATING_CURVE);
        }
        ASSERT_EQ(+variable.CURRENT_M_VALVE, 0);
        for (const Twin& twin : twins) {
            EXPECT_EQ(VARIABLE_Get(twin.shown), VARIABLE_Get(twin.stored)) << twin.shown;
        }
    }
}

// The customer switches the holiday on, the first row of its menu, before entering its dates:
// the holiday waits for them, and the house keeps its room temperature.
TEST_F(PoweredDisplay, AHolidaySwitchedOnBeforeItsDatesLeavesTheRoomAtItsSetpoint)
{
    variable.SETUP_COMPLETED = 1;
    SYSVAR_Save(ID_SETUP_COMPLETED);
    Switch(0);
    Switch(1);
    Pass();
    ASSERT_NO_FATAL_FAILURE(OpenCustomerMenu());
    CursorTo(TXT_MENU_HOLIDAY);
    Pass(KEYEVENT_KNOB_PRESS);
    Pass(KEYEVENT_KNOB_RELEASE);
    Pass();
    CursorTo(TXT_SETTING_HOLIDAY_ACTIVE);
    EditCursorSetting();
    for (int answer = 0; answer < 2; ++answer) {  // the holiday, then "Are you sure?"
        ASSERT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_SET_VARIABLE) << answer;
        Pass(KEYEVENT_KNOB_LEFT);
        Pass(KEYEVENT_KNOB_RELEASE);
        Pass();
        CloseSaving();
        MENUSYS_ChainStep();
        Pass();
    }
    ASSERT_EQ(+variable.HOLIDAY_ACTIVE, 1);
    ASSERT_EQ(+variable.HOLIDAY_START_DAY, 0) << "no date entered yet";

    RTI_tick_period = RTI_TICK_MILLISECONDS * 60;
    for (int tick = 0; tick < 600; ++tick) {
        RTI_Dispatch();
        Pass();
    }
    EXPECT_EQ(+variable.HOLIDAY_REQUEST, 0);
    EXPECT_EQ(variable.ROOM_SETPOINT_TEMP, variable.ROOM_SETPOINT_BASE_TEMP);
    EXPECT_EQ(+variable.HOLIDAY_ACTIVE, 1) << "armed for the dates to come";
}

// Whether the frame shows the message box with `text`: drawing it again changes nothing.
bool ShowsMessage(const std::string& text)
{
    uint8_t frame[sizeof GDD_buffer];
    std::memcpy(frame, GDD_buffer, sizeof frame);
    UI_ShowMessage(text.c_str());
    const bool same = std::memcmp(frame, GDD_buffer, sizeof frame) == 0;
    std::memcpy(GDD_buffer, frame, sizeof frame);
    return same;
}

std::string CaptionOf(uint16_t text)
{
    const std::string whole = TEXT_GetString(text);
    return whole.substr(0, whole.find("\\r"));
}

// "Please complete Start-up" answered Yes while the hot-water tank is unanswered: in every
// language the screen names the row in place of "Saving..." until the knob is pressed, and the
// start-up goes on.
TEST_F(PoweredDisplay, CompletingTheStartUpWithARowUnansweredNamesTheRow)
{
    Pass();
    ASSERT_EQ(+variable.DHW_E41_F31_INSTALLED, 2) << "unanswered";
    CursorTo(TXT_INFO_HOT_WATER_TANK);
    char row[MENUSYS_NODE_TEXT_SIZE];
    MENUSYS_GetNodeText(MENUSYS_GetVisibleItem(MENUSYS_GetCursorRow()), row);
    const std::string unanswered = TEXT_GetString(TXT_YES_NO);
    EXPECT_EQ(std::string(row), CaptionOf(TXT_INFO_HOT_WATER_TANK) + "\\r" + unanswered)
        << "the row shows its current value";
    for (uint8_t language = 0; language < TEXT_LANGUAGE_COUNT; ++language) {
        SCOPED_TRACE(TEXT_GetLanguageName(language));
        TEXT_SetLanguage(language);
        GDD_SetCodePage(TEXT_GetCurrentCodePage());
        CursorTo(TXT_COMPLETE_START_UP);
        EditCursorSetting();
        Pass(KEYEVENT_KNOB_LEFT);
        Pass(KEYEVENT_KNOB_RELEASE);
        Pass();
        const std::string answer_first = TEXT_GetString(TXT_START_UP_ANSWER_FIRST);
        EXPECT_TRUE(ShowsMessage(answer_first + " " + CaptionOf(TXT_INFO_HOT_WATER_TANK)));
        EXPECT_FALSE(ShowsMessage(TEXT_GetString(TXT_SAVING)));
        if (language == 2) {
            SavePicture("start-up-unanswered.png");
        }
        variable.DATE_SEC = static_cast<uint8_t>((variable.DATE_SEC + 30) % 60);
        Pass();
        EXPECT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_SET_VARIABLE) << "the message stays until the knob";
        Pass(KEYEVENT_KNOB_RELEASE);
        MENUSYS_ChainStep();
        EXPECT_EQ(+variable.SETUP_COMPLETED, 0);
        EXPECT_EQ(MENUSYS_GetCurrentMenu(), MENUSYS_MENU_START_UP);
        EXPECT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_MENU);
    }
    EXPECT_EQ(TakeReports(), std::vector<std::string>{});
}

TEST_F(PoweredDisplay, ARestartFromInsideAScreenLeavesTheNewStackAlone)
{
    DISPLAY_PushState(DISPLAY_STATE_SET_VARIABLE);
    SETVARIABLE_UI_SetVariable(ID_RESET_SYSVAR);
    Pass();
    Pass(KEYEVENT_KNOB_LEFT);
    Pass(KEYEVENT_KNOB_RELEASE);
    const uint16_t boots = variable.CPU_BOOT_COUNTER;
    // The write restarts the controller; the knob would also end the screen in the same pass.
    Pass(KEYEVENT_KNOB_RELEASE);

    EXPECT_EQ(+variable.CPU_BOOT_COUNTER, boots + 1) << "restarted within the pass";
    EXPECT_EQ(+variable.RESET_SYSVAR, 0);
    std::vector<uint32_t> fresh{DISPLAY_STATE_MAIN};
    if (variable.SETUP_COMPLETED == 0) {
        fresh.push_back(DISPLAY_STATE_MENU);
    }
    if (variable.CONFIGURATION == 255) {
        fresh.push_back(variable.UI_BRAND == 4 ? DISPLAY_STATE_CONFIGURATION_HALVORN : DISPLAY_STATE_CONFIGURATION);
    }
    if (variable.LANGUAGE == 0) {
        fresh.push_back(DISPLAY_STATE_LANGUAGE);
    }
    fresh.push_back(DISPLAY_STATE_OFF);
    EXPECT_EQ(std::vector<uint32_t>(DISPLAY_stack, DISPLAY_stack + DISPLAY_stack_top + 1), fresh);
    EXPECT_EQ(SETVARIABLE_UI_variable_index, SETVARIABLE_UI_NONE);
}

}  // namespace
