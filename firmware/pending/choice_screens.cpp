// Scaffolding until the configuration, language and blocking-time screens are built: they draw nothing and stay; that module deletes this file.
#include "ui/choice_screens.h"

bool UI_ConfigurationScreen(bool) { return true; }
bool UI_ConfigurationHalvornScreen(bool) { return true; }
bool UI_LanguageScreen(bool) { return true; }
bool UI_BlockingTimeScreen(bool) { return true; }
