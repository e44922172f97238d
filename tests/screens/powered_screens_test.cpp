// The main screen and the alarm popup in the powered controller: the display driver opens the
// popup over the main screen while an alert waits, the knob acknowledges it, and the main
// screen's keys open their menus.
#include <gtest/gtest.h>

#include "../firmware/power_fixture.h"
#include "core/alert/alert.h"
#include "core/keyevent.h"
#include "core/sysvar/sysvar_eeprom.h"
#include "core/text.h"
#include "gen/alert_catalogue.h"
#include "ui/display.h"
#include "ui/menusys.h"

namespace {

class PoweredScreens : public PowerFixture {
protected:
    // A set-up controller of brand 4 in English, powered, with the main screen on top.
    void SetUp() override
    {
        PowerFixture::SetUp();
        Switch(1);
        TEXT_SetLanguageByCode('e' << 8 | 'n');
        variable.CONFIGURATION = 1;
        variable.SETUP_COMPLETED = 1;
        for (uint16_t id : {ID_LANGUAGE, ID_LANGUAGE_ISO639_1, ID_CONFIGURATION, ID_SETUP_COMPLETED}) {
            SYSVAR_Save(id);
        }
        Switch(0);
        Switch(1);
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
};

TEST_F(PoweredScreens, TheKnobAcknowledgesThePopupAndTheMainScreenReturns)
{
    ASSERT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_MAIN);
    constexpr AlertCatalogueRow kAlert = ALERT_Catalogued(aID_SENSOR_GT6_LOW_ERROR);
    if (ALERT_info[kAlert.alert].TextTag == 0) {
        ALERT_RegisterCatalogued(kAlert, nullptr);
    }
    ALERT_info[kAlert.alert].Timer = 0;
    ALERT_Set(kAlert.alert);
    Pass();
    EXPECT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_ALARM_POPUP);
    Pass(KEYEVENT_KNOB_RELEASE);
    EXPECT_EQ(ALERT_GetUnacknowledgedCount(), 0);
    EXPECT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_MAIN);
    EXPECT_TRUE(TakeReports().empty());
}

TEST_F(PoweredScreens, TheMenuKeyOpensTheCustomerMenuOfBrand4)
{
    variable.ACCESS_LEVEL = 0;
    Pass(KEYEVENT_MENU_RELEASE);
    EXPECT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_MENU);
    EXPECT_EQ(MENUSYS_GetCurrentMenu(), MENUSYS_MENU_CUSTOMER);
}

}  // namespace
