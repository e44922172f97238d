// The front panel's lamps.
#include "hostcore/indicators.h"

#include <utility>

#include "core/buzzer.h"
#include "core/led.h"

namespace {

// Turns buzzer, LED and traffic state into lamp colours. LightSend and LightReceive light their
// lamp, and each Update then fades one channel of it, green for sending and red for receiving, by
// FADE_STEP until the level is no longer above that step. Every later colour change goes through
// Set, which records real differences for TakeChanged.
uint8_t Faded(uint8_t level)
{
    return level > PanelIndicators::FADE_STEP ? static_cast<uint8_t>(level - PanelIndicators::FADE_STEP) : level;
}

}  // namespace

// Red sits in the lowest byte: 0xFF8000 gives red 0x00, green 0x80 and blue 0xFF.
PanelColour PanelColourFromBgr(uint32_t bgr)
{
    return {static_cast<uint8_t>(bgr), static_cast<uint8_t>(bgr >> 8), static_cast<uint8_t>(bgr >> 16)};
}

PanelIndicators::PanelIndicators()
    : SysLed(PanelColourFromBgr(LED_COLOUR_OFF)),
      Buzzer(GRAY),
      PCBLED(BOARD_LED_OFF),
      Send_LED(GRAY),
      Recieve_LED(GRAY)
{
}

void PanelIndicators::LightSend()
{
    Set(Send_LED, SENT);
}

void PanelIndicators::LightReceive()
{
    Set(Recieve_LED, RECEIVED);
}

void PanelIndicators::Update()
{
    Set(Send_LED, {Send_LED.red, Faded(Send_LED.green), Send_LED.blue});
    Set(Recieve_LED, {Faded(Recieve_LED.red), Recieve_LED.green, Recieve_LED.blue});
    Set(Buzzer, BUZZER_time != 0 ? BUZZING : GRAY);
    Set(PCBLED, LED_heartbeat ? BOARD_LED_ON : BOARD_LED_OFF);
    Set(SysLed, PanelColourFromBgr(LED_colour));
}

bool PanelIndicators::TakeChanged()
{
    // Reading clears the flag, so each change is reported to one caller only.
    return std::exchange(changed, false);
}

void PanelIndicators::Set(PanelColour& lamp, PanelColour colour)
{
    if (lamp != colour) {
        lamp = colour;
        changed = true;
    }
}
