// Reading and writing a variable by its ID, whatever its size and sign, for the modules that
// work on families of variables through tables of IDs.
#pragma once

#include <cstdint>
#include <initializer_list>

int32_t VARIABLE_Get(uint16_t id);
int32_t VARIABLE_GetDefault(uint16_t id);
// Stores the value's low bytes, as many as the variable has.
void VARIABLE_Set(uint16_t id, int32_t value);
// The value held within the variable's own limits: what a setting worked out from others may take.
int32_t VARIABLE_WithinLimits(uint16_t id, int32_t value);
void VARIABLE_RestoreDefaults(std::initializer_list<uint16_t> ids);
