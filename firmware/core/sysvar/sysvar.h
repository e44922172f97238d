// The system variables: the packed block every module reads and writes, their IDs,
// descriptors and defaults, the timer numbers, and the look-ups in the variable database.
#pragma once

#include <cstdint>

#include "gen/sysvar_block.h"
#include "gen/sysvar_ids.h"
#include "gen/timer_ids.h"

// The block itself: `variable.HW_SYSTEM_ON`, or byte-wise through SYSVAR_base[id].
extern SysVarBlock variable;
#define SYSVAR_base (reinterpret_cast<uint8_t*>(&variable))

// Type codes derived from a descriptor.
enum : uint8_t {
    SYSVAR_TYPE_BOOL = 0,
    SYSVAR_TYPE_S8 = 1,
    SYSVAR_TYPE_U8 = 2,
    SYSVAR_TYPE_S16 = 3,
    SYSVAR_TYPE_U16 = 4,
    SYSVAR_TYPE_S32 = 5,
    SYSVAR_TYPE_U32 = 6,
};

// Descriptor word of a variable's first byte (the words of its other bytes are 0).
constexpr uint16_t SYSVAR_DESC_SIZE_CLASS = 0x0003;  // 0 truth value, 1 one byte, 2 two, 3 four
constexpr uint16_t SYSVAR_DESC_SIGNED = 0x0004;
constexpr uint16_t SYSVAR_DESC_DECIMALS = 0x0018;    // shift 3
constexpr uint16_t SYSVAR_DESC_LIMITS = 0x0020;      // limits stored in the database record
constexpr uint16_t SYSVAR_DESC_SETTING = 0x0040;     // marks settings; no operation reads it
constexpr uint16_t SYSVAR_DESC_PERSISTENT = 0x0080;  // the variable has an EEPROM slot
constexpr uint16_t SYSVAR_DESC_CAPTION_PAIR = 0x0F00;  // shift 8

extern const uint16_t SYSVAR_descriptor[SYSVAR_SIZE];
// The default value of every variable, in the block's layout.
extern const uint8_t SYSVAR_defaults[SYSVAR_SIZE];

// The variable database: {u32 record-area length, u16 record count, u8 format}, the records,
// and the CRC-32 of the record area; it is copied to flash offset 0 at every power-up.
constexpr uint32_t SYSVAR_DATABASE_SIZE = 78151;
constexpr uint32_t SYSVAR_DATABASE_CRC_OFFSET = 78147;
constexpr uint32_t SYSVAR_FIRST_RECORD = 7;
extern const uint8_t SYSVAR_database[SYSVAR_DATABASE_SIZE];
// The CRC of the record area of the database built into this program.
extern const uint32_t SYSVAR_database_crc;

// A record: u16 position, u8 descriptor low byte, u32 key (CRC-32 of the name), s16 caption
// text ID, s32 maximum, s32 minimum, u8 name length with its zero, the name.
constexpr uint32_t SYSVAR_RECORD_DESCRIPTOR = 2;
constexpr uint32_t SYSVAR_RECORD_KEY = 3;
constexpr uint32_t SYSVAR_RECORD_TEXT_ID = 7;
constexpr uint32_t SYSVAR_RECORD_MAX = 9;
constexpr uint32_t SYSVAR_RECORD_MIN = 13;
constexpr uint32_t SYSVAR_RECORD_NAME_LENGTH = 17;
constexpr uint32_t SYSVAR_RECORD_NAME = 18;
// Room a caller gives SYSVAR_GetName: the longest name with its zero.
constexpr unsigned SYSVAR_NAME_SIZE = 58;
// The key of an ID that starts no variable.
constexpr uint32_t SYSVAR_NO_KEY = 0xDEADBEEF;

// Checkpoints into the record area, built at start-up.
struct sysvar_checkpoint {
    uint32_t offset;    // flash offset of a record
    uint16_t position;  // its position
};
constexpr int SYSVAR_INDEX_SIZE = 5;
extern sysvar_checkpoint SYSVAR_index[SYSVAR_INDEX_SIZE];
// Persistent variables counted at start-up (the number of EEPROM slots); 0 with an invalid database.
extern uint16_t SYSVAR_persistent_count;

// Start of the store: index and count over a valid database; builds the EEPROM slot table when
// the EEPROM has none.
void SYSVAR_Init();
bool SYSVAR_IsDatabaseValid();
void SYSVAR_BuildIndex();
void SYSVAR_CountPersistent();

uint8_t SYSVAR_GetSize(uint16_t id);
uint8_t SYSVAR_GetType(uint16_t id);
uint8_t SYSVAR_GetDecimals(uint16_t id);
uint8_t SYSVAR_GetEnumeration(uint16_t id);
bool SYSVAR_IsPersistent(uint16_t id);
void SYSVAR_GetLimits(uint16_t id, int32_t* minimum, int32_t* maximum);
uint32_t SYSVAR_GetNameCrc(uint16_t id);
int16_t SYSVAR_GetTextId(uint16_t id);
// Copies the name with its zero; `buffer` holds SYSVAR_NAME_SIZE bytes.
void SYSVAR_GetName(uint16_t id, char* buffer);
// Flash offset of the record at position `id`, or -1.
int32_t SYSVAR_FindRecord(uint16_t id);

// The bytes at `id`, taken as `type` says and widened to 32 bits.
int32_t SYSVAR_ValueByType(const uint8_t* bytes, uint8_t type);

// Persistence of the store in the EEPROM.
#include "core/sysvar/sysvar_eeprom.h"
