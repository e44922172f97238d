// Small screens of the display: the information list, the valve running-time popup and the
// display and keyboard self-test. (The start picture is DISPLAY_ShowSplash of ui/display.h.)
#pragma once

bool UI_InformationScreen(bool entered);
bool UI_RunningTimeScreen(bool entered);
bool UI_DisplayTestScreen(bool entered);
