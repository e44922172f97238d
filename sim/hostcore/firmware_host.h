// What the host supplies to the running firmware, without widgets: the display picture, the
// front panel's lamps and the controller's node on the simulated bus. While a host exists the
// firmware draws into its display, sends through its node and lights its send LED; frames that
// other nodes send reach the firmware's receive queue and light the receive LED.
#pragma once

#include <optional>

#include "bus/TCANSim.h"
#include "hostcore/indicators.h"
#include "hostcore/lcd_screen.h"
#include "hostcore/settings_notice.h"

class FirmwareHost {
public:
    // One host at a time: it installs itself as the firmware's display and bus services.
    explicit FirmwareHost(int displayBoxWidth);
    ~FirmwareHost();
    FirmwareHost(const FirmwareHost&) = delete;
    FirmwareHost& operator=(const FirmwareHost&) = delete;

    LcdScreen LCDBitmap;
    PanelIndicators Indicators;
    TCANSim CANSim{CanSimEndpointKind::Controller};
    int CANNode;
    // The brand the straps hold (the brand menu's marked brand), or -1 while they follow
    // UI_BRAND: the firmware refuses a written brand the straps would not keep.
    int HeldBrand = -1;

    // The settings the controller last replaced with factory values, since this was last
    // asked; the window tells the user.
    std::optional<SettingsReplacement> TakeSettingsReplacement();

private:
    // The receive callback of the controller's node; it runs between passes or nested in a
    // pass that is sending, and only queues the frame for the next pass.
    void ReceiveFrame(uint32_t identifier, uint8_t* data, uint8_t length, CanSimSender sender);
    void Transmit(uint32_t identifier, bool remote, uint8_t length, const uint8_t* data);

    std::optional<SettingsReplacement> settingsReplacement;
};
