// Choice screens of the start-up and the menus: configuration, language and blocking time.
#pragma once

bool UI_ConfigurationScreen(bool entered);
// The configuration list of brand 4.
bool UI_ConfigurationHalvornScreen(bool entered);
bool UI_LanguageScreen(bool entered);
bool UI_BlockingTimeScreen(bool entered);
