// Stand-in for the variable-changed hook: does nothing until the variable-change module is built.
#include "pending/variable_change.h"

void VARIABLE_HandleChange(uint16_t) { }  // replaced by the variable-change module
