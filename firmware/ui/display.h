// The display driver: its screen stack, keys and refresh, as power-up, power-down and the
// main-loop pass call it. A display state is a number that names a screen; the same numbers
// are menu commands (DISPLAY_STATE_* in gen/menu_commands.h), so a menu row opens a screen
// by its state.
#pragma once

#include <cstdint>

#include "gen/menu_commands.h"

constexpr int8_t DISPLAY_STACK_SIZE = 6;
constexpr uint32_t DISPLAY_NO_STATE = 256;  // what a pop of the empty stack returns

// The screen stack: states from the bottom up to DISPLAY_stack_top (-1: empty).
extern uint32_t DISPLAY_stack[DISPLAY_STACK_SIZE];
extern int8_t DISPLAY_stack_top;
// Set by every push, pop and clear; handed to the screen on top, which then draws itself whole.
extern uint8_t DISPLAY_newly_entered;

// Start of the display at power-up: the stack of the first-run screens as the set-up needs
// them, with the off state on top.
void DISPLAY_Init();
void DISPLAY_Exit();
// One display pass: the screen on top runs, and is popped when it is finished.
void DISPLAY_Run();
// The brand's start picture with the program version.
void DISPLAY_ShowSplash();

// A push onto a full stack is ignored.
void DISPLAY_PushState(uint32_t state);
// The popped state; DISPLAY_NO_STATE when the stack is empty.
uint32_t DISPLAY_PopState();
void DISPLAY_ClearStates();
// The state on top; DISPLAY_NO_STATE when the stack is empty.
uint32_t DISPLAY_GetTopState();

// The listener of the global keys (On/Off, Info, the long press); non-zero: consumed.
int DISPLAY_KeyListener(uint32_t event);

void DISPLAY_StartScreensaver();
// Starts the screensaver's time again and lights a blanked display.
void DISPLAY_ResetScreensaver();
// Blanks the display when the time ran out, and drops a raised access level to the main screen.
void DISPLAY_CheckScreensaver();
