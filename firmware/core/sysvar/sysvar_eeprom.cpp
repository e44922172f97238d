// The slot table of the persistent variables in the EEPROM: build, look-up, save and load.
#include "core/sysvar/sysvar_eeprom.h"

#include <algorithm>
#include <cstring>

#include "core/sysvar/exteeprom.h"
#include "core/sysvar/flash.h"
#include "core/sysvar/sysvar.h"
#include "core/watchdog.h"
#include "hal/hal.h"

namespace {

// Scratch for the keys while the table is sorted.
uint32_t key_scratch[SYSVAR_VARIABLE_COUNT];

constexpr uint8_t kReadBank = 1;
// A slot holds the key in bytes 0 to 3 and the value in bytes 4 to 7.
constexpr uint16_t kValueInSlot = 4;

uint32_t ReadBank1Word(uint16_t address)
{
    // Zeroed first because a read beyond the bank copies nothing; the word is then 0.
    uint8_t bytes[4] = {};
    EXTEEPROM_Read(kReadBank, address, bytes, sizeof bytes);
    return static_cast<uint32_t>(SYSVAR_ValueByType(bytes, SYSVAR_TYPE_U32));
}

void LittleEndian(uint32_t value, uint8_t bytes[4])
{
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

bool HasSlot(uint16_t id)
{
    // Tells what the descriptor says, not whether the table in the EEPROM really holds the key;
    // FindValueAddress finds that out.
    return id < SYSVAR_SIZE && SYSVAR_IsPersistent(id);
}

int32_t CurrentValue(uint16_t id)
{
    return SYSVAR_ValueByType(SYSVAR_base + id, SYSVAR_GetType(id));
}

// This program's keys in key_scratch, ascending as unsigned numbers; their count.
uint16_t SortedKeys()
{
    uint16_t count = 0;
    // Going byte by byte is enough, because the other bytes of a longer variable have descriptor 0
    // and are passed over. The watchdog is kicked on each step, as every key means a walk through
    // the flash records.
    for (uint16_t id = 0; id < SYSVAR_SIZE; ++id) {
        WATCHDOG_Kick();
        if (SYSVAR_IsPersistent(id) && count < SYSVAR_VARIABLE_COUNT) {
            key_scratch[count++] = SYSVAR_GetNameCrc(id);
        }
    }
    // Heap sort works in place and needs no second array. FindValueAddress depends on the
    // ascending order it leaves.
    std::make_heap(key_scratch, key_scratch + count);
    std::sort_heap(key_scratch, key_scratch + count);
    return count;
}

// Binary search of the slot table for the variable's key: the address of its value, or
// SYSVAR_NO_EEPROM_ADDRESS.
uint16_t FindValueAddress(uint16_t id)
{
    const uint32_t key = SYSVAR_GetNameCrc(id);
    int32_t low = 0;
    // Signed, because a count of 0 makes this -1 and the loop must then not run at all.
    int32_t high = static_cast<int32_t>(SYSVAR_persistent_count) - 1;
    while (low <= high) {
        const int32_t mid = (low + high) / 2;
        // With five slots the first probe is slot 2, whose key is at address 16 and whose value is
        // at 20.
        const uint32_t slot_key = ReadBank1Word(static_cast<uint16_t>(SYSVAR_EEPROM_SLOT_SIZE * mid));
        if (slot_key == key) {
            return static_cast<uint16_t>(SYSVAR_EEPROM_SLOT_SIZE * mid + kValueInSlot);
        }
        if (key < slot_key) {
            high = mid - 1;
        } else {
            low = mid + 1;
        }
    }
    return SYSVAR_NO_EEPROM_ADDRESS;
}

}  // namespace

bool SYSVAR_IsEepromLayoutValid()
{
    uint8_t mark[2] = {};
    EXTEEPROM_Read(kReadBank, SYSVAR_EEPROM_MARK_ADDRESS, mark, sizeof mark);
    return SYSVAR_ValueByType(mark, SYSVAR_TYPE_U16) == SYSVAR_EEPROM_LAYOUT_MARK;
}

bool SYSVAR_BuildEepromTable()
{
    // Cleared first, so that a return with false leaves a store in which no slot is found.
    SYSVAR_persistent_count = 0;
    uint32_t first_text_word = 0;
    FLASH_Read(FLASH_TEXT_DATABASE_OFFSET, &first_text_word, sizeof first_text_word);
    // A text database region that starts with four erased bytes means the flash holds no texts.
    if (first_text_word == 0xFFFFFFFF) {
        return false;
    }
    SYSVAR_persistent_count = SortedKeys();
    for (uint16_t k = 0; k < SYSVAR_persistent_count; ++k) {
        WATCHDOG_Kick();
        uint8_t bytes[4];
        LittleEndian(key_scratch[k], bytes);
        // Just the key half of the slot is written. The layout mark is left to SYSVAR_SaveAll, so
        // a table whose values were not saved yet does not count as valid.
        EXTEEPROM_Write(kReadBank, static_cast<uint16_t>(SYSVAR_EEPROM_SLOT_SIZE * k), bytes, sizeof bytes);
    }
    return true;
}

bool SYSVAR_HasEepromSlot(uint16_t id)
{
    return FindValueAddress(id) != SYSVAR_NO_EEPROM_ADDRESS;
}

uint16_t SYSVAR_GetEepromAddress(uint16_t id)
{
    const uint16_t address = FindValueAddress(id);
    if (address == SYSVAR_NO_EEPROM_ADDRESS) {
        // A table written for another set of variables: no slot is this variable's.
        FW_ASSERT(0);
    }
    return address;
}

int32_t SYSVAR_Read(uint16_t id)
{
    if (!HasSlot(id)) {
        return 0;
    }
    const uint16_t address = SYSVAR_GetEepromAddress(id);
    if (address == SYSVAR_NO_EEPROM_ADDRESS) {
        return 0;
    }
    uint8_t bytes[4] = {};
    EXTEEPROM_Read(kReadBank, address, bytes, sizeof bytes);
    // All four value bytes were read, but the type decides how many count.
    return SYSVAR_ValueByType(bytes, SYSVAR_GetType(id));
}

void SYSVAR_Save(uint16_t id)
{
    if (!HasSlot(id)) {
        return;
    }
    const uint16_t address = SYSVAR_GetEepromAddress(id);
    if (address == SYSVAR_NO_EEPROM_ADDRESS) {
        return;
    }
    uint8_t stored[4] = {};
    EXTEEPROM_Read(kReadBank, address, stored, sizeof stored);
    const int32_t current = CurrentValue(id);
    // Both sides are widened by the same type, so the comparison ignores stored bytes the type
    // does not use. An unchanged value causes no write.
    if (SYSVAR_ValueByType(stored, SYSVAR_GetType(id)) != current) {
        uint8_t bytes[4];
        LittleEndian(static_cast<uint32_t>(current), bytes);
        EXTEEPROM_WriteBoth(address, bytes, sizeof bytes);
    }
}

void SYSVAR_SaveAll()
{
    for (uint16_t id = 0; id < SYSVAR_SIZE; ++id) {
        WATCHDOG_Kick();
        // Persistence is tested first, because SYSVAR_GetEepromAddress would raise its assertion
        // for each ordinary byte.
        const uint16_t address = SYSVAR_IsPersistent(id) ? SYSVAR_GetEepromAddress(id) : SYSVAR_NO_EEPROM_ADDRESS;
        if (address != SYSVAR_NO_EEPROM_ADDRESS) {
            uint8_t bytes[4];
            LittleEndian(static_cast<uint32_t>(CurrentValue(id)), bytes);
            EXTEEPROM_Write(kReadBank, address, bytes, sizeof bytes);
        }
    }
    // The mark follows the values: a first save broken off before this point leaves the layout
    // invalid, and the half-written values are not taken for settings. 2382 is 0x094E, stored as
    // 4E 09.
    uint8_t mark[2];
    mark[0] = static_cast<uint8_t>(SYSVAR_EEPROM_LAYOUT_MARK & 0xFF);
    mark[1] = static_cast<uint8_t>(SYSVAR_EEPROM_LAYOUT_MARK >> 8);
    EXTEEPROM_WriteBoth(SYSVAR_EEPROM_MARK_ADDRESS, mark, sizeof mark);
}

void SYSVAR_LoadAll()
{
    uint16_t loaded = 0;
    for (uint16_t id = 0; id < SYSVAR_SIZE && loaded < SYSVAR_persistent_count;) {
        WATCHDOG_Kick();
        if (!SYSVAR_IsPersistent(id)) {
            SYSVAR_base[id] = SYSVAR_defaults[id];
            ++id;
            continue;
        }
        const uint8_t size = SYSVAR_GetSize(id);
        const uint16_t address = SYSVAR_GetEepromAddress(id);
        uint8_t stored[4];
        // A variable missing from the table takes its default and still counts as loaded, because
        // SYSVAR_persistent_count is compared with variables handled, not with slots found.
        if (address == SYSVAR_NO_EEPROM_ADDRESS) {
            std::memcpy(stored, SYSVAR_defaults + id, size);
        } else {
            EXTEEPROM_Read(kReadBank, address, stored, sizeof stored);
        }
        // Copying four bytes for a shorter variable would overwrite its neighbours in the block.
        std::memcpy(SYSVAR_base + id, stored, size);
        ++loaded;
        id += size;
    }
}

int32_t VARIABLE_GetStoredValue(uint16_t id)
{
    return SYSVAR_Read(id);
}
