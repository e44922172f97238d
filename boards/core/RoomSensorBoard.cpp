// The room-sensor unit: its registers, its answers and pushes, its LED and its buzzer.
#include "RoomSensorBoard.h"

namespace {

constexpr uint8_t VALUE_KIND = 2;  // pushes and answers alike
constexpr int KNOB_MIDDLE = 511;
constexpr int KNOB_STEPS = 100;  // the knob's positions either side of the middle

enum LedMode : uint16_t { LED_ON = 1, LED_ALARM = 2, LED_KEEP = 3, LED_BLINK = 4 };
enum BuzzerMode : uint16_t { BUZZER_ON = 1, BUZZER_BLINK = 2, BUZZER_WITH_LED = 3 };

}  // namespace

RoomSensorBoard::RoomSensorBoard(CanBusHub& hub) : BoardCore(hub, BOARD_TYPE, 0, REGISTER_COUNT)
{
    Ai1Change(ROOM_DEFAULT);
    Ai2Change(0);
}

// Requests are answered in the length they came with.
void RoomSensorBoard::ReceiveFrame(uint32_t identifier, uint8_t* data, uint8_t length, CanSimSender sender)
{
    requestLength = length;
    BoardCore::ReceiveFrame(identifier, data, length, sender);
}

void RoomSensorBoard::Ai1Change(int16_t tenths)
{
    Registers[ROOM_TEMPERATURE] = static_cast<uint16_t>(tenths);
}

void RoomSensorBoard::Ai2Change(int position)
{
    Registers[KNOB] = static_cast<uint16_t>(position * KNOB_MIDDLE / KNOB_STEPS + KNOB_MIDDLE);
}

// One byte is taken as a signed number; two or more as a word, high byte first, as the controller
// sends its words (the buzzer's times would otherwise read 256 times too long). An empty frame
// carries nothing and changes nothing.
void RoomSensorBoard::HandleData(uint16_t registerNumber, const uint8_t* data, uint8_t length)
{
    if (registerNumber >= REGISTER_COUNT || length == 0) {
        return;
    }
    Registers[registerNumber] = length == 1 ? static_cast<uint16_t>(static_cast<int8_t>(data[0]))
                                            : static_cast<uint16_t>(data[0] << 8 | data[1]);
}

// A word goes out high byte first, as the unit pushes it and every value on the bus travels: an
// answer low byte first would read to the controller as another temperature until the next push
// (a room of 20.0 degrees as -1433.6, a broken sensor). One byte is the low byte.
void RoomSensorBoard::HandleRequest(uint16_t registerNumber, uint8_t* data)
{
    if (registerNumber >= REGISTER_COUNT) {
        return;
    }
    const uint16_t value = Registers[registerNumber];
    if (requestLength == 1) {
        data[0] = static_cast<uint8_t>(value);
        SendRegister(BoardTypeCode, Address, data, 1, registerNumber, VALUE_KIND);
    } else {
        SendValue(registerNumber, value, 2, VALUE_KIND);
    }
}

void RoomSensorBoard::PushInputs(bool periodic)
{
    for (uint16_t input : {ROOM_TEMPERATURE, KNOB}) {
        if (Registers[input] != LastSent[input] || periodic) {
            SendValue(input, Registers[input], 2, VALUE_KIND);
            LastSent[input] = Registers[input];
        }
    }
}

void RoomSensorBoard::ShowLed()
{
    switch (Registers[LED_MODE]) {
    case LED_ON:
        Do1_LED = BOARD_COLOUR_GREEN;
        break;
    case LED_ALARM:
        Do1_LED = BOARD_COLOUR_RED;
        break;
    case LED_KEEP:
    case LED_BLINK:
        break;
    default:
        Do1_LED = BOARD_COLOUR_GREY;
    }
}

// A new on or off time starts a phase of its length at once.
void RoomSensorBoard::ShowBuzzer()
{
    if (Registers[BUZZER_ON_TIME] != lastOnTime) {
        BlinkCountdown = lastOnTime = Registers[BUZZER_ON_TIME];
    }
    if (Registers[BUZZER_OFF_TIME] != lastOffTime) {
        BlinkCountdown = lastOffTime = Registers[BUZZER_OFF_TIME];
    }
    const uint16_t mode = Registers[BUZZER_MODE];
    const bool ledBlinks = Registers[LED_MODE] == LED_BLINK;
    if (mode == BUZZER_ON) {
        Do2_LED = BOARD_COLOUR_RED;
    } else if (mode == BUZZER_BLINK || (mode == BUZZER_WITH_LED && ledBlinks)) {
        Blink();
    } else {
        Do2_LED = BOARD_COLOUR_GREY;
        if (mode == BUZZER_WITH_LED) {
            BlinkCountdown = 0;
        }
    }
}

// At the end of a phase the buzzer turns off for the off time, or on for the on time.
void RoomSensorBoard::Blink()
{
    if (BlinkCountdown > 0) {
        return;
    }
    if (Do2_LED == BOARD_COLOUR_RED) {
        Do2_LED = BOARD_COLOUR_GREY;
        BlinkCountdown = Registers[BUZZER_OFF_TIME];
    } else if (Registers[BUZZER_ON_TIME] > 0) {
        Do2_LED = BOARD_COLOUR_RED;
        BlinkCountdown = Registers[BUZZER_ON_TIME];
    }
}

void RoomSensorBoard::Step100ms()
{
    if (!IsEnabled()) {
        return;
    }
    ShowLed();
    ShowBuzzer();
    FadeIndicators();
    PushInputs(false);
}

void RoomSensorBoard::Step1s()
{
    if (!IsEnabled()) {
        return;
    }
    PushInputs(true);
    if (BlinkCountdown > 0) {
        --BlinkCountdown;
    }
}
