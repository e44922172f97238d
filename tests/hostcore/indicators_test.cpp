// The front panel's lamps.
#include <gtest/gtest.h>

#include <vector>

#include "core/buzzer.h"
#include "core/led.h"
#include "hostcore/indicators.h"

TEST(PanelIndicators, BusLampsFadeBy32AndStopAbove0)
{
    PanelIndicators lamps;
    std::vector<int> send;
    std::vector<int> received;
    for (int update = 0; update < 5; ++update) {
        lamps.Update();
        send.push_back(lamps.Send_LED.green);
        received.push_back(lamps.Recieve_LED.red);
    }
    EXPECT_EQ(send, (std::vector<int>{96, 64, 32, 32, 32}));
    EXPECT_EQ(received, send);
    EXPECT_EQ(lamps.Send_LED.red, 128);
    EXPECT_EQ(lamps.Recieve_LED.blue, 128);

    lamps.LightSend();
    lamps.LightReceive();
    EXPECT_EQ(lamps.Send_LED, PanelIndicators::SENT);
    EXPECT_EQ(lamps.Recieve_LED, PanelIndicators::RECEIVED);
    std::vector<int> fade;
    for (int update = 0; update < 8; ++update) {
        lamps.Update();
        fade.push_back(lamps.Send_LED.green);
    }
    EXPECT_EQ(fade, (std::vector<int>{223, 191, 159, 127, 95, 63, 31, 31}));
}

TEST(PanelIndicators, BuzzerBoardLedAndStatusLedFollowTheFirmware)
{
    PanelIndicators lamps;
    BUZZER_time = 500;
    LED_heartbeat = true;
    LED_colour = 0x00332211;  // blue 0x33, green 0x22, red 0x11
    lamps.Update();
    EXPECT_EQ(lamps.Buzzer, PanelIndicators::BUZZING);
    EXPECT_EQ(lamps.PCBLED, PanelIndicators::BOARD_LED_ON);
    EXPECT_EQ(lamps.SysLed, (PanelColour{0x11, 0x22, 0x33}));

    BUZZER_time = 0;
    LED_heartbeat = false;
    lamps.TakeChanged();
    lamps.Update();
    EXPECT_TRUE(lamps.TakeChanged());
    EXPECT_EQ(lamps.Buzzer, PanelIndicators::GRAY);
    EXPECT_EQ(lamps.PCBLED, PanelIndicators::BOARD_LED_OFF);
}
