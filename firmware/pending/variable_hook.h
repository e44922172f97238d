// The variable-changed hook, as the modules that change a setting call it. A placeholder
// until the hook itself (copies to the local twins, saving, forwarding to boards) is built.
#pragma once

#include <cstdint>

void VARIABLE_HandleChange(uint16_t id);
