// Small screens of the display: the information list, the valve running-time popup and the
// display and keyboard self-test. (The start picture is DISPLAY_ShowSplash of ui/display.h.)
#pragma once

#include <cstdint>

// The list of the information menu, eight rows a page, redrawn every second.
bool UI_InformationScreen(bool entered);

// The valve running time the popup edits next: one of ADDITIONAL_VALVE_RUNNING_TIME,
// MIXING_VALVE_RUNNING_TIME_GLOBAL and POOL_VALVE_RUNNING_TIME.
void UI_SetRunningTimeVariable(uint16_t id);
// A running time edited as minutes and seconds, 00:00 .. 99:59 within the variable's limits.
bool UI_RunningTimeScreen(bool entered);

// The self-test of display, LED, buzzer, knob and keys; it never finishes by itself.
bool UI_DisplayTestScreen(bool entered);
