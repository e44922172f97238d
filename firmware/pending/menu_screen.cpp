// Scaffolding until the menu screen is built: it draws nothing and stays; that module deletes this file.
#include "ui/menu_screen.h"

bool UI_MenuScreen(bool) { return true; }
void UI_MenuInit() {}
void UI_MenuExit() {}
void UI_MenuReset() {}
