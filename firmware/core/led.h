// The two-colour status LED: steady, flashing or blinking green or red, stepped three times
// per controller second, and a heartbeat flag that toggles once a second.
#pragma once

#include <cstdint>

constexpr uint8_t LED_MODE_GREEN = 1;
constexpr uint8_t LED_MODE_RED = 2;
constexpr uint8_t LED_MODE_FLASH = 4;  // on for one step in twelve
constexpr uint8_t LED_MODE_BLINK = 8;  // on and off in turn, a step each

// Colours as the window system takes them, 0x00BBGGRR.
constexpr uint32_t LED_COLOUR_OFF = 0x404040;
constexpr uint32_t LED_COLOUR_GREEN = 0x7FFF00;
constexpr uint32_t LED_COLOUR_GREEN_BRAND_1 = 0xFF7F7F;
constexpr uint32_t LED_COLOUR_RED = 0x0000FF;

extern uint8_t LED_mode;
extern bool LED_on_phase;
extern uint8_t LED_flash_step;
extern uint8_t LED_heartbeat_step;
extern bool LED_heartbeat;
// The colour the front panel shows.
extern uint32_t LED_colour;
extern uint32_t LED_milliseconds;

// Mode 0, and the tick registered in the millisecond table.
void LED_Init();
// Green and red together switch the LED off (mode 0).
void LED_SetMode(uint8_t mode);
void LED_Tick();
void LED_Step();
void LED_ShowOff();
void LED_ShowGreen();
void LED_ShowRed();
