// The menu commands: the one action routine the menu system calls, for the edits and commands
// of menu rows and for dynamic texts.
#pragma once

#include <cstdint>

#include "ui/setvariable.h"

// A code names a command (gen/menu_commands.h); a code without a command of its own is pushed
// as a display state. The argument is the variable of an edit or the number of a dynamic text.
void DISPLAY_MenuCallback(uint16_t code, uint16_t argument);

// The menus show the own circuit through display variables that are not stored (after a power
// cut they hold their factory values): while it is the circuit shown, they take its settings
// again. The main screen calls it as it opens a menu, the menus as a screen opens from them.
void DISPLAY_ShowOwnCircuitAfresh();

// The draw hook of the backlight's edit: the display takes the brightness being edited.
void DISPLAY_BacklightEditHook(bool entered);

// The value texts a command gives the next edit; null for a code without them.
const SetVariableValueTexts* DISPLAY_ValueTexts(uint16_t code);

// The limits a command gives the edit of a variable, worked out from the settings they follow as
// they stand now; false for a code that sets none.
bool DISPLAY_EditLimits(uint16_t code, uint16_t id, int32_t* minimum, int32_t* maximum);
