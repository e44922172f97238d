// The clear command on the firmware's EEPROM banks and variables.
#include "hostcore/eeprom_clear.h"

#include <cstdint>

#include "core/sysvar/exteeprom.h"
#include "core/sysvar/sysvar_eeprom.h"
#include "core/sysvar/variable.h"

namespace {

// The slots fill the banks up to the layout mark, whose two bytes end the last slot's value.
constexpr uint16_t kSlotAreaEnd = SYSVAR_EEPROM_MARK_ADDRESS + 2;
constexpr uint16_t kSlotValueOffset = 4;

void ZeroSlotValues()
{
    const uint8_t zeros[SYSVAR_EEPROM_SLOT_SIZE - kSlotValueOffset] = {};
    for (uint16_t slot = 0; slot < kSlotAreaEnd; slot += SYSVAR_EEPROM_SLOT_SIZE) {
        EXTEEPROM_WriteBoth(static_cast<uint16_t>(slot + kSlotValueOffset), zeros, sizeof zeros);
    }
}

}  // namespace

void ClearEEPROM(EepromClearChoice choice)
{
    switch (choice) {
    case EepromClearChoice::FactoryValues:
        VARIABLE_SetDefaults(1);
        SYSVAR_SaveAll();
        break;
    case EepromClearChoice::SlotValues:
        ZeroSlotValues();
        break;
    case EepromClearChoice::Nothing:
        break;
    }
}
