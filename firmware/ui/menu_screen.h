// The menu screen: the current menu as a scrolling list of rows with their values.
#pragma once

bool UI_MenuScreen(bool entered);
// Display start-up and shut-down.
void UI_MenuInit();
void UI_MenuExit();
// Back to the first page; the display driver calls it when the main screen hands over.
void UI_MenuReset();
