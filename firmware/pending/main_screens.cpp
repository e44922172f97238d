// Scaffolding until the main screens are built: they draw nothing and stay; that module deletes this file.
#include "ui/main_screens.h"

bool UI_MainScreen(bool) { return true; }
bool UI_MainScreenHalvorn(bool) { return true; }
