// The front-panel keyboard driver: raw key, knob-button and knob-step state.
#include "core/keyboard.h"

#include "core/rti.h"
#include "hal/hal.h"

namespace {

uint8_t knob_button = 0;
uint8_t key_mask = 0;
int8_t knob_counter = 0;
KeyboardHandler change_callback = nullptr;

// The key's bit in the key mask; 0 for a number that is no key, which is reported.
uint8_t KeyBit(uint8_t key)
{
    FW_ASSERT(key >= 1 && key <= KEYBOARD_KEY_COUNT);
    return key >= 1 && key <= KEYBOARD_KEY_COUNT ? static_cast<uint8_t>(1u << (key - 1)) : 0;
}

}  // namespace

void KEYBOARD_Init(KeyboardHandler handler)
{
    RTI_AddHandler(handler);
    knob_button = 0;
    key_mask = 0;
    knob_counter = 0;
    change_callback = nullptr;
}

void KEYBOARD_PressKey(uint8_t key)
{
    key_mask = static_cast<uint8_t>(key_mask | KeyBit(key));
}

void KEYBOARD_ReleaseKey(uint8_t key)
{
    key_mask = static_cast<uint8_t>(key_mask & ~KeyBit(key));
}

void KEYBOARD_PressKnob()
{
    knob_button = 1;
}

void KEYBOARD_ReleaseKnob()
{
    knob_button = 0;
}

void KEYBOARD_TurnKnob(uint8_t steps)
{
    knob_counter = static_cast<int8_t>(static_cast<uint8_t>(knob_counter) - steps);
}

int8_t KEYBOARD_ReadKnob()
{
    const int8_t steps = knob_counter;
    knob_counter = 0;
    return steps;
}

uint8_t KEYBOARD_GetKeys()
{
    return key_mask;
}

uint8_t KEYBOARD_GetKnobButton()
{
    return knob_button;
}

void KEYBOARD_NotifyChange()
{
    if (change_callback != nullptr) {
        change_callback();
    }
}
