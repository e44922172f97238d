// Scaffolding until the menu commands are built: the action routine does nothing; that module deletes this file.
#include "ui/menu_commands.h"

void DISPLAY_MenuCallback(uint16_t, uint16_t) {}
