// The main screen and the alarm popup in the powered controller: the display driver opens the
// popup over the main screen while an alert waits, the knob acknowledges it, the main screen's
// keys open their menus, and another brand chosen while it shows draws that brand's screen.
#include <gtest/gtest.h>

#include "../firmware/power_fixture.h"
#include "../ui/screen.h"
#include "core/alert/alert.h"
#include "core/communication/canid.h"
#include "core/communication/communication.h"
#include "core/keyevent.h"
#include "core/sysvar/sysvar_eeprom.h"
#include "core/text.h"
#include "gen/alert_catalogue.h"
#include "gen/bitmaps.h"
#include "ui/display.h"
#include "ui/gdd.h"
#include "ui/main_screens.h"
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

// The brand as the desktop program's menu sets it, and as a service tool writes it over the bus.
void BrandByHost(uint8_t brand) { variable.UI_BRAND = brand; }

void BrandByBus(uint8_t brand)
{
    COMMUNICATION_ReceiveFrame(CANID_Make(BOARD_CONTROLLER_SERVICE, 0, ID_UI_BRAND, 0, true) | CANID_DATA_FRAME,
                               &brand, 1);
}

// The common main screen's house and circuit 1, drawn in the second that follows the change.
TEST_F(PoweredScreens, AnotherBrandChosenOnTheMainScreenDrawsItsOwnMainScreen)
{
    for (void (*choose)(uint8_t) : {BrandByHost, BrandByBus}) {
        for (const uint8_t brand : {7, 1, 0}) {
            SCOPED_TRACE(brand);
            BrandByHost(4);
            for (int second = 0; second < 3; ++second) {
                ++variable.DATE_SEC;
                Pass();
            }
            ASSERT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_MAIN);
            choose(brand);
            variable.DATE_SEC = static_cast<uint8_t>((variable.DATE_SEC + 5) % 60);
            Pass();
            EXPECT_EQ(+variable.UI_BRAND, brand);
            EXPECT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_MAIN);
            EXPECT_EQ(UI_main_screen.index, 1);
            EXPECT_GT(LitIn(6, 105, 230, 1), 200) << "the house";
            EXPECT_GT(LitIn(40, 42, 5, 7), 0) << "the circuit digit";
        }
    }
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
