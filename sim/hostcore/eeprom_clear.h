// "Rensa EEPROM": what the simulator's clear command does to the controller's memory.
#pragma once

enum class EepromClearChoice {
    FactoryValues,  // the running variables take their factory values, and are stored
    SlotValues,     // every stored value and the layout mark zeroed, keys kept
    Nothing,
};

// Either way the next power-up starts from factory values, the language to be chosen again.
// With SlotValues the running variables are untouched: the next power-up finds no layout mark,
// rebuilds the slot table and starts from factory values. The image files change only when the
// images are written back.
void ClearEEPROM(EepromClearChoice choice);
