// Scaffolding until the alarm screens are built: they draw nothing and stay; that module deletes this file.
#include "ui/alarm_screens.h"

bool UI_AlarmPopupScreen(bool) { return true; }
bool UI_AlarmLogScreen(bool, bool) { return true; }
