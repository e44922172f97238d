// Scaffolding until the access-level screen is built: it draws nothing and stays; that module deletes this file.
#include "ui/access_screen.h"

bool UI_AccessLevelScreen(bool) { return true; }
