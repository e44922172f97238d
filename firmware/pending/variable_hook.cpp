// Placeholder of the variable-changed hook: does nothing until the hook is built.
#include "pending/variable_hook.h"

void VARIABLE_HandleChange(uint16_t /*id*/) {}
