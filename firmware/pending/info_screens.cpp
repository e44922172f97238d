// Scaffolding until the start picture and the small screens are built: they draw nothing and stay; that module deletes this file.
#include "ui/display.h"
#include "ui/info_screens.h"

void DISPLAY_ShowSplash() {}
bool UI_InformationScreen(bool) { return true; }
bool UI_RunningTimeScreen(bool) { return true; }
bool UI_DisplayTestScreen(bool) { return true; }
