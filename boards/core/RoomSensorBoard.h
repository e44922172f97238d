// The room-sensor unit (SLN317C) on the wall: a room-temperature sensor and a setpoint-offset
// knob that it pushes to the controller, and an LED and a buzzer that the controller drives.
// Its words travel high byte first both ways, as on every board. It has no version.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "BoardCore.h"
#include "core/communication/canid.h"

class RoomSensorBoard final : public BoardCore {
public:
    static constexpr size_t REGISTER_COUNT = 8;
    static constexpr uint16_t BOARD_TYPE = 6;

    static constexpr uint16_t ROOM_TEMPERATURE = 0;  // tenths of a degree
    static constexpr uint16_t KNOB = 1;              // 0..1022, 511 in the middle
    static constexpr uint16_t LED_MODE = 2;
    static constexpr uint16_t BUZZER_MODE = 4;
    static constexpr uint16_t BUZZER_ON_TIME = 5;   // seconds
    static constexpr uint16_t BUZZER_OFF_TIME = 6;  // seconds
    static constexpr int16_t ROOM_DEFAULT = 203;

    explicit RoomSensorBoard(CanBusHub& hub = CanBusHub::Process());

    void ReceiveFrame(uint32_t identifier, uint8_t* data, uint8_t length, CanSimSender sender) override;

    // The room-temperature slider, in tenths of a degree, and the knob, -100..100.
    void Ai1Change(int16_t tenths);
    void Ai2Change(int position);

    // Sends the temperature and the knob when they changed; with `periodic` whatever they are.
    void PushInputs(bool periodic);

    // The LED and the buzzer, the lamps and the pushes; standing still while not connected.
    void Step100ms() override;
    // The pushes and the buzzer's blink countdown.
    void Step1s() override;

    uint32_t Do1_LED = BOARD_COLOUR_GREY;  // the LED
    uint32_t Do2_LED = BOARD_COLOUR_GREY;  // the buzzer
    uint16_t BlinkCountdown = 0;  // seconds left in the buzzer's current on or off phase
    std::array<uint16_t, 2> LastSent{};

private:
    void HandleData(uint16_t registerNumber, const uint8_t* data, uint8_t length) override;
    void HandleRequest(uint16_t registerNumber, uint8_t* data) override;
    void OnEnabledChanged() override {}
    std::optional<uint16_t> Version() const override { return std::nullopt; }
    // The small optional board (as the extra heating circuit) sends this unit a frame on the
    // version register, which it takes and does nothing with.
    std::optional<uint16_t> FeedingBoardType(uint16_t registerNumber) const override
    {
        return registerNumber == BOARD_REGISTER_VERSION ? std::optional<uint16_t>(BOARD_IOB2741_EXTERN_HEAT)
                                                        : std::nullopt;
    }

    void ShowLed();
    void ShowBuzzer();
    void Blink();

    uint8_t requestLength = 0;  // the length of the request being answered
    uint16_t lastOnTime = 0;
    uint16_t lastOffTime = 0;
};
