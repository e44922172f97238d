// The menu commands: the one action routine the menu system calls, for the edits and commands
// of menu rows and for dynamic texts.
#pragma once

#include <cstdint>

void DISPLAY_MenuCallback(uint16_t code, uint16_t argument);
