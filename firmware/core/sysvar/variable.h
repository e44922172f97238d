// The variable-changed hook and the variables' start-up: whoever changes a variable for a
// user or a peer calls VARIABLE_HandleChange, which keeps dependent variables consistent,
// carries out requests expressed as variables and saves what must be saved. The start-up
// check loads the stored variables or stores the factory defaults, which depend on the access
// level.
#pragma once

#include <cstdint>

// Loads the stored variables: a variable whose key the slot table lacks is reported and takes
// its default, the others load. A fresh EEPROM, or another brand than the stored one, stores
// the factory defaults (an image with settings in it is kept aside first) and restarts.
void VARIABLE_Init();
// The brand the settings stored in the EEPROM image belong to; -1 when the image holds no
// settings table of this program's layout, or none with a brand. Images that no power-up has
// loaded are read from their files for it and left unloaded, as they were. A host that gives
// its straps this brand before a power-up keeps the stored settings.
int VARIABLE_StoredBrand();
// After `id` was written: its dependants, requests and saving; any other variable goes to the
// extra-board module for the circuit being edited.
void VARIABLE_HandleChange(uint16_t id);
// The factory defaults for the current access level, or all of them when forced. Saves nothing.
void VARIABLE_SetDefaults(uint8_t forced);
// The defaults, saved, then a restart of the controller within the call.
void VARIABLE_FactoryReset(uint8_t forced);
// The ID of a member of the variable block.
uint16_t VARIABLE_GetId(const void* member);
