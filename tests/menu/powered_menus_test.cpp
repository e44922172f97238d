// The menus of the powered controller through its keys: the main menu, a valve running time
// edited in its popup, the information list over the menu and back, and brand 4's single-item
// view; pictures of each for review in the build folder.
#include <algorithm>

#include "../firmware/power_fixture.h"
#include "core/keyevent.h"
#include "core/rti.h"
#include "core/sysvar/variable.h"
#include "core/text.h"
#include "picture.h"
#include "ui/display.h"
#include "ui/menu_screen.h"
#include "ui/menusys.h"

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

}  // namespace
