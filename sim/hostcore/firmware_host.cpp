// The firmware's display, bus and strap services, bound to the one host.
#include "hostcore/firmware_host.h"

#include <utility>

#include "firmware.h"

namespace {

// The service lambdas capture nothing and find the host through this pointer; it is null whenever
// no host exists.
FirmwareHost* current = nullptr;

}  // namespace

// CANSim is declared before CANNode in the class and so is constructed first, which AddNode relies
// on.
FirmwareHost::FirmwareHost(int displayBoxWidth)
    : LCDBitmap(displayBoxWidth), CANNode(CANSim.AddNode(CanSimReceiveCallback::Bind<&FirmwareHost::ReceiveFrame>(this)))
{
    // Set before the services are installed, so a call that comes during HAL_Install already finds
    // the host.
    current = this;
    HAL_Services services{};
    services.lcd_write_frame = [](const uint8_t* frame) {
        if (current) current->LCDBitmap.WriteFrame(frame);
    };
    services.lcd_clear = [](bool on) {
        if (current) current->LCDBitmap.Clear(on);
    };
    services.lcd_set_backlight = [](uint8_t percent) {
        if (current) current->LCDBitmap.SetBacklight(percent);
    };
    services.can_transmit = [](uint32_t identifier, bool remote, uint8_t length, const uint8_t* data) {
        if (current) current->Transmit(identifier, remote, length, data);
    };
    services.held_brand = [] { return current ? current->HeldBrand : -1; };
    services.settings_replaced = [](SettingsReplaced why, const char* keptCopy) {
        if (current) current->settingsReplacement = SettingsReplacement{why, keptCopy};
    };
    HAL_Install(services);
}

FirmwareHost::~FirmwareHost()
{
    // The services stay installed after the host is gone; with the pointer null they do nothing,
    // and held_brand answers -1.
    current = nullptr;
}

std::optional<SettingsReplacement> FirmwareHost::TakeSettingsReplacement()
{
    // Reading empties the notice, so it is handed out once; a second replacement before that
    // overwrites the first.
    return std::exchange(settingsReplacement, std::nullopt);
}

// The controller takes every frame, whoever sent it.
void FirmwareHost::ReceiveFrame(uint32_t identifier, uint8_t* data, uint8_t length, CanSimSender)
{
    Indicators.LightReceive();
    COMMUNICATION_ReceiveFrame(identifier, data, length);
}

void FirmwareHost::Transmit(uint32_t identifier, bool remote, uint8_t length, const uint8_t* data)
{
    Indicators.LightSend();
    CANSim.Send(CANNode, identifier, data, length, remote);
}
