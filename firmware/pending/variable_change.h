// Stand-in for the variable-changed hook that the communication module calls after a service
// write; the variable-change module replaces this header and variable_change.cpp.
#pragma once

#include <cstdint>

void VARIABLE_HandleChange(uint16_t id);  // replaced by the variable-change module
