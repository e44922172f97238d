// The main screens: the bottom of the screen stack and the way into the menus.
#pragma once

bool UI_MainScreen(bool entered);
// The main screen of brand 4.
bool UI_MainScreenHalvorn(bool entered);
