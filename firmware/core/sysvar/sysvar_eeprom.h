// Persistent variables: one 8-byte slot {key, value} per persistent variable at the start of
// EEPROM bank 1, sorted by key (the CRC-32 of the name) and found by binary search; a layout
// mark tells whether the slot table was ever written.
#pragma once

#include <cstdint>

constexpr uint16_t SYSVAR_EEPROM_MARK_ADDRESS = 0x3FFE;
constexpr uint16_t SYSVAR_EEPROM_LAYOUT_MARK = 2382;
constexpr uint16_t SYSVAR_EEPROM_SLOT_SIZE = 8;
// What SYSVAR_GetEepromAddress gives for a variable whose key is not in the table.
constexpr uint16_t SYSVAR_NO_EEPROM_ADDRESS = 0xFFFF;

bool SYSVAR_IsEepromLayoutValid();
// Writes the keys of a fresh slot table to bank 1 (values untouched); false, writing nothing,
// when the flash counts as erased.
bool SYSVAR_BuildEepromTable();
// Whether the slot table holds the variable's key: a table written for another set of
// persistent variables lacks some, and is used as it stands.
bool SYSVAR_HasEepromSlot(uint16_t id);
// Bank address of the variable's stored value, or SYSVAR_NO_EEPROM_ADDRESS (reported).
uint16_t SYSVAR_GetEepromAddress(uint16_t id);
// The value stored for the variable, widened by its type; 0 when it has no slot.
int32_t SYSVAR_Read(uint16_t id);
// Stores the current value in both banks when it differs from the stored one.
void SYSVAR_Save(uint16_t id);
// Stores every persistent variable in bank 1, then the layout mark in both banks.
void SYSVAR_SaveAll();
// Persistent variables from their slots, every other byte from SYSVAR_defaults.
void SYSVAR_LoadAll();
int32_t VARIABLE_GetStoredValue(uint16_t id);
