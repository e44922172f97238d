// The menus of the powered controller through its keys: the main menu, a valve running time
// edited in its popup, the information list over the menu and back, brand 4's single-item
// view, and no installer's row that stops the plant; pictures for review in the build folder.
#include <algorithm>
#include <utility>
#include <vector>

#include "../firmware/power_fixture.h"
#include "core/common.h"
#include "core/keyevent.h"
#include "core/rti.h"
#include "core/scheduler.h"
#include "core/sysvar/variable.h"
#include "core/text.h"
#include "picture.h"
#include "ui/display.h"
#include "ui/menu_screen.h"
#include "ui/menusys.h"
#include "ui/setvariable.h"

namespace {

class PoweredMenus : public PowerFixture {
protected:
    // A set-up controller of the brand with an external heat source (its valve running time is
    // a setting), opened at the main menu as the main screen's Menu key opens it.
    void PowerUp(uint8_t brand, uint16_t menu)
    {
        variable.UI_BRAND = brand;
        Switch(1);
        TEXT_SetLanguageByCode('e' << 8 | 'n');
        variable.CONFIGURATION = 2;
        variable.SETUP_COMPLETED = 1;
        for (uint16_t id : {ID_LANGUAGE, ID_LANGUAGE_ISO639_1, ID_CONFIGURATION, ID_SETUP_COMPLETED}) {
            SYSVAR_Save(id);
        }
        Switch(0);
        Switch(1);
        ASSERT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_MAIN);
        variable.ACCESS_LEVEL = 1;
        variable.SENSORS_E41_T3_ACKNOWLEDGED = 1;
        MENUSYS_EnterMenu(menu, 0);
        DISPLAY_PushState(DISPLAY_STATE_MENU);
        UI_MenuReset();
        Pass();
        TakeReports();
    }

    static void Pass(uint32_t event = KEYEVENT_NONE)
    {
        if (event != KEYEVENT_NONE) {
            KEYEVENT_Put(event);
        }
        SYSTEM_MainLoopPass();
    }

    // Turns the knob down to the row with `text`.
    static void KnobTo(uint16_t text)
    {
        for (uint16_t rows = MENUSYS_GetVisibleCount(); rows > 0 && MENUSYS_GetCursorText() != text; --rows) {
            Pass(KEYEVENT_KNOB_RIGHT);
        }
        ASSERT_EQ(MENUSYS_GetCursorText(), text);
    }
};

TEST_F(PoweredMenus, TheValveRunningTimeIsEditedInItsPopupAndTheInformationListReturnsToTheMenu)
{
    PowerUp(1, MENUSYS_MENU_MAIN);
    ASSERT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_MENU);
    EXPECT_NE(std::find(RTI_handlers, RTI_handlers + RTI_HANDLER_COUNT, &UI_MenuTick), RTI_handlers + RTI_HANDLER_COUNT)
        << "the refresh countdown has its place in the tick table";
    KnobTo(TXT_MENU_ADDITIONAL_HEAT);
    Pass(KEYEVENT_KNOB_RELEASE);
    const uint16_t additional_heat = MENUSYS_GetCurrentMenu();
    ASSERT_NE(additional_heat, MENUSYS_MENU_MAIN);
    KnobTo(TXT_ADDITIONAL_VALVE_RUNNING_TIME);
    SavePicture("menu-screen.png");
    const int16_t row = static_cast<int16_t>(MENUSYS_GetCursorRow());
    EXPECT_EQ(UI_menu.first_row, std::max<int16_t>(0, row - 2)) << "the page follows the cursor down";

    // The setting's chain edits the running time: 05:00 becomes 06:00.
    Pass(KEYEVENT_KNOB_RELEASE);
    Pass();
    ASSERT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_RUNNING_TIME);
    Pass(KEYEVENT_KNOB_LEFT);
    SavePicture("running-time-popup.png");
    Pass(KEYEVENT_KNOB_RELEASE);
    Pass(KEYEVENT_KNOB_RELEASE);
    EXPECT_EQ(+variable.ADDITIONAL_VALVE_RUNNING_TIME, 360);
    variable.DATE_SEC = variable.POPUP_WINDOW_DELAY;
    Pass();
    Pass();
    EXPECT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_MENU);
    EXPECT_FALSE(MENUSYS_IsChainActive());

    // Info opens the information list over the menu; Escape returns to the row left.
    Pass(KEYEVENT_INFO_PRESS);
    ASSERT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_INFORMATION);
    EXPECT_EQ(MENUSYS_GetCurrentMenu(), MENUSYS_MENU_INFORMATION);
    SavePicture("information-list.png");
    // Its last line is the program version.
    for (uint16_t rows = MENUSYS_GetVisibleCount(); rows > 0; --rows) {
        Pass(KEYEVENT_KNOB_RIGHT);
    }
    char text[MENUSYS_NODE_TEXT_SIZE];
    MENUSYS_GetNodeText(MENUSYS_GetVisibleItem(MENUSYS_GetVisibleCount() - 1), text);
    char caption[C_LINE_SIZE];
    char version[C_LINE_SIZE];
    C_SplitString(text, caption, version);
    EXPECT_STREQ(caption, "Program version");
    EXPECT_STREQ(version, "2.1.0");
    SavePicture("information-list-end.png");
    Pass(KEYEVENT_INFO_RELEASE);
    EXPECT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_INFORMATION) << "the release belongs to the press";
    Pass(KEYEVENT_ESCAPE_RELEASE);
    EXPECT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_MENU);
    EXPECT_EQ(MENUSYS_GetCurrentMenu(), additional_heat);
    EXPECT_EQ(MENUSYS_GetCursorRow(), row);
    Pass();
    SavePicture("menu-screen-back.png");
    EXPECT_EQ(TakeReports(), std::vector<std::string>{}) << "no assertion or message on the way";
}

TEST_F(PoweredMenus, BrandFourShowsTheSettingsOfAMenuOneAtATime)
{
    PowerUp(4, MENUSYS_MENU_INSTALLER);
    EXPECT_FALSE(UI_menu.list_mode);
    Pass(KEYEVENT_KNOB_RIGHT);
    Pass(KEYEVENT_KNOB_RIGHT);
    SavePicture("menu-screen-brand-4.png");
    EXPECT_EQ(UI_menu.first_row, 2);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{});
}

// Every visible setting below the menus whose chain edits the variable, as the menu it stands in
// and its place there.
std::vector<std::pair<uint16_t, uint16_t>> RowsEditing(uint16_t id, std::vector<uint16_t> menus)
{
    const auto field = [](const uint8_t* node, int at) { return static_cast<uint16_t>(node[at] | node[at + 1] << 8); };
    std::vector<std::pair<uint16_t, uint16_t>> rows;
    while (!menus.empty()) {
        const uint16_t menu = menus.back();
        menus.pop_back();
        const uint16_t first = field(MENUSYS_GetNode(menu), 7);
        for (uint16_t index = 0, item; (item = MENUSYS_GetChild(first, index)) != 0; ++index) {
            if (!MENUSYS_IsNodeVisible(item)) {
                continue;
            }
            if (MENUSYS_GetNodeType(item) == MENUSYS_NODE_SUBMENU) {
                menus.push_back(item);
                continue;
            }
            const uint16_t chain = MENUSYS_GetNodeType(item) == MENUSYS_NODE_SETTING ? field(MENUSYS_GetNode(item), 5) : 0;
            for (uint16_t n = 0, element; chain != 0 && (element = MENUSYS_GetChild(chain, n)) != 0; ++n) {
                if (MENUSYS_GetNodeType(element) == MENUSYS_NODE_VARIABLE && field(MENUSYS_GetNode(element), 1) == id) {
                    rows.emplace_back(menu, index);
                }
            }
        }
    }
    return rows;
}

// Passes in which the scheduler took a step, out of `passes`.
int SchedulerSteps(int passes)
{
    int steps = 0;
    for (int pass = 0; pass < passes; ++pass) {
        const std::pair<int, int> before{SCHEDULER_list_position, SCHEDULER_global_position};
        SYSTEM_MainLoopPass();
        steps += before != std::pair<int, int>{SCHEDULER_list_position, SCHEDULER_global_position};
    }
    return steps;
}

// Brand 4's installer in a running plant answers No wherever a row edits SETUP_COMPLETED: the
// set-up stays completed and every pass still runs a task.
TEST_F(PoweredMenus, NoRowOfTheInstallerUndoesTheCompletedStartUp)
{
    PowerUp(4, MENUSYS_MENU_INSTALLER);
    variable.DHW_E41_F31_INSTALLED = 1;
    SYSVAR_Save(ID_DHW_E41_F31_INSTALLED);
    ASSERT_EQ(SchedulerSteps(60), 60);
    const auto rows = RowsEditing(ID_SETUP_COMPLETED, {MENUSYS_MENU_INSTALLER, MENUSYS_MENU_MODE});
    ASSERT_FALSE(rows.empty()) << "the start-up's last row is among the installer's";
    for (const auto& [menu, index] : rows) {
        MENUSYS_EnterMenu(menu, index);
        UI_MenuReset();
        Pass(KEYEVENT_KNOB_PRESS);
        Pass(KEYEVENT_KNOB_RELEASE);
        for (int pass = 0; pass < 4 && DISPLAY_GetTopState() != DISPLAY_STATE_SET_VARIABLE; ++pass) {
            Pass();
        }
        ASSERT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_SET_VARIABLE);
        for (const uint32_t key : {KEYEVENT_KNOB_RIGHT, KEYEVENT_KNOB_RIGHT, KEYEVENT_KNOB_LEFT, KEYEVENT_KNOB_RIGHT}) {
            Pass(key);
        }
        SavePicture("installer-start-up-completion.png");
        Pass(KEYEVENT_KNOB_RELEASE);
        Pass();
        variable.DATE_SEC = variable.POPUP_WINDOW_DELAY;
        Pass();
        EXPECT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_MENU);
        EXPECT_EQ(+variable.SETUP_COMPLETED, 1);
    }
    EXPECT_EQ(SchedulerSteps(60), 60);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{});
}

// The values the set-variable screen of the row offers, from the lowest up; the edit is left
// without a write.
std::vector<int32_t> OfferedByRow(uint16_t menu, uint16_t index)
{
    MENUSYS_EnterMenu(menu, index);
    UI_MenuReset();
    SYSTEM_MainLoopPass();
    KEYEVENT_Put(KEYEVENT_KNOB_PRESS);
    SYSTEM_MainLoopPass();
    KEYEVENT_Put(KEYEVENT_KNOB_RELEASE);
    SYSTEM_MainLoopPass();
    for (int pass = 0; pass < 4 && DISPLAY_GetTopState() != DISPLAY_STATE_SET_VARIABLE; ++pass) {
        SYSTEM_MainLoopPass();
    }
    EXPECT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_SET_VARIABLE);
    constexpr int kSteps = 260;  // more than any of these variables has values
    const auto step = [](uint32_t key) {
        KEYEVENT_Put(key);
        SYSTEM_MainLoopPass();
        return SETVARIABLE_UI_GetValue();
    };
    for (int i = 0; i < kSteps; ++i) {
        step(KEYEVENT_KNOB_RIGHT);
    }
    std::vector<int32_t> values{SETVARIABLE_UI_GetValue()};
    for (int i = 0; i < kSteps; ++i) {
        if (const int32_t up = step(KEYEVENT_KNOB_LEFT); up != values.back()) {
            values.push_back(up);
        }
    }
    return values;
}

// Brand 4's service level: every row that edits a variable holding codes offers its codes and
// nothing else, the configuration 0..10 and 255; 255 chosen there brings the configuration list
// at the next power-up.
TEST_F(PoweredMenus, ARowOfAVariableOfCodesOffersItsCodesAndNoneChosenAsksAgain)
{
    PowerUp(4, MENUSYS_MENU_INSTALLER);
    variable.ACCESS_LEVEL = 2;
    struct Codes {
        uint16_t id;
        std::vector<int32_t> offered;
    };
    const Codes kCodes[] = {
        {ID_CONFIGURATION, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 255}},
        {ID_UI_BRAND, {0, 1, 4, 7}},
        {ID_CONFIGURATION_HALVORN, {0, 1, 2, 3}},
        {ID_LANGUAGE, {}},
        {ID_LANGUAGE_ISO639_1, {}},
    };
    for (const Codes& codes : kCodes) {
        SCOPED_TRACE(codes.id);
        const auto rows = RowsEditing(codes.id, {MENUSYS_MENU_INSTALLER});
        EXPECT_EQ(rows.empty(), codes.offered.empty()) << "the language is chosen from its list";
        for (const auto& [menu, index] : rows) {
            EXPECT_EQ(OfferedByRow(menu, index), codes.offered);
            KEYEVENT_Put(KEYEVENT_ESCAPE_RELEASE);
            SYSTEM_MainLoopPass();
        }
    }

    const auto rows = RowsEditing(ID_CONFIGURATION, {MENUSYS_MENU_INSTALLER});
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(OfferedByRow(rows[0].first, rows[0].second).back(), 255);
    SavePicture("set-variable-configuration.png");
    Pass(KEYEVENT_KNOB_RELEASE);
    Pass();
    variable.DATE_SEC = variable.POPUP_WINDOW_DELAY;
    Pass();
    ASSERT_EQ(+variable.CONFIGURATION, 255);
    Switch(0);
    Switch(1);
    EXPECT_EQ(+variable.CONFIGURATION, 255);
    const std::vector<uint32_t> stack(DISPLAY_stack, DISPLAY_stack + DISPLAY_stack_top + 1);
    EXPECT_NE(std::find(stack.begin(), stack.end(), DISPLAY_STATE_CONFIGURATION_HALVORN), stack.end())
        << "brand 4's configuration list";
}

}  // namespace
