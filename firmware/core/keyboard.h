// The front-panel keyboard driver: the raw state of the seven keys, the knob button and the
// knob's pending steps, as the host sets it from its buttons, knob and mouse wheel.
#pragma once

#include <cstdint>

// Key n (1..KEYBOARD_KEY_COUNT) is bit n - 1 of the key mask.
constexpr uint8_t KEYBOARD_KEY_COUNT = 7;
enum : uint8_t {
    KEYBOARD_KEY_ONOFF = 0x01,
    KEYBOARD_KEY_MODE = 0x02,
    KEYBOARD_KEY_INFO = 0x04,
    KEYBOARD_KEY_MENU = 0x08,
    KEYBOARD_KEY_ESCAPE = 0x10,
    KEYBOARD_KEY_PLUS = 0x20,
    KEYBOARD_KEY_MINUS = 0x40,
};

using KeyboardHandler = void (*)();

// Registers the handler as a millisecond handler and clears the raw state.
void KEYBOARD_Init(KeyboardHandler handler);
// A key number outside 1..KEYBOARD_KEY_COUNT is reported and changes nothing.
void KEYBOARD_PressKey(uint8_t key);
void KEYBOARD_ReleaseKey(uint8_t key);
void KEYBOARD_PressKnob();
void KEYBOARD_ReleaseKnob();
// Turns the knob: the counter goes down by `steps` in 8-bit arithmetic, so 255 is one step up.
void KEYBOARD_TurnKnob(uint8_t steps);
// The steps not yet taken; the counter is cleared by the read.
int8_t KEYBOARD_ReadKnob();
uint8_t KEYBOARD_GetKeys();
uint8_t KEYBOARD_GetKnobButton();
// Calls the change callback when one is set (none is, on this controller).
void KEYBOARD_NotifyChange();
