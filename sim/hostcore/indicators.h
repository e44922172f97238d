// The front panel's lamps: the controller's status LED, buzzer and board LED as the firmware
// drives them, and the two bus-activity LEDs that light at each frame sent or received and fade
// out over the next updates.
#pragma once

#include <cstdint>

struct PanelColour {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    bool operator==(const PanelColour&) const = default;
};

// A colour as the window system of the controller's tools stores it, 0x00BBGGRR.
PanelColour PanelColourFromBgr(uint32_t bgr);

class PanelIndicators {
public:
    static constexpr PanelColour GRAY{128, 128, 128};
    static constexpr PanelColour SENT{0, 255, 0};
    static constexpr PanelColour RECEIVED{255, 0, 0};
    static constexpr PanelColour BUZZING{255, 0, 0};
    static constexpr PanelColour BOARD_LED_ON{0, 255, 127};
    static constexpr PanelColour BOARD_LED_OFF{0, 95, 47};
    static constexpr uint8_t FADE_STEP = 32;

    PanelIndicators();

    void LightSend();
    void LightReceive();
    // The quarter-second update: both bus LEDs fade a step, and buzzer, board LED and status
    // LED follow the firmware.
    void Update();

    PanelColour SysLed;
    PanelColour Buzzer;
    PanelColour PCBLED;
    PanelColour Send_LED;
    PanelColour Recieve_LED;

    // Whether a colour changed since the last call.
    bool TakeChanged();

private:
    void Set(PanelColour& lamp, PanelColour colour);

    bool changed = true;
};
