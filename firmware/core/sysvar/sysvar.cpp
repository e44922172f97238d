// The system-variable store: the block, and the look-ups in the variable database, which are
// always read from the flash (a check that reloads the flash sees what the firmware sees).
#include "core/sysvar/sysvar.h"

#include "core/sysvar/flash.h"
#include "core/sysvar/sysvar_eeprom.h"

// Answers questions about a variable from two sources: size, type and flags come from the
// descriptor table, while name, key, caption and stored limits come from its record in the flash.
// Records differ in length, so SYSVAR_FindRecord walks forward from a checkpoint or from the
// record found last. SYSVAR_Init has to run after FLASH_Load: it checks the database, builds the
// checkpoints and counts the persistent variables before it touches the EEPROM slot table, whose
// keys are looked up in those records.
SysVarBlock variable;
sysvar_checkpoint SYSVAR_index[SYSVAR_INDEX_SIZE];
uint16_t SYSVAR_persistent_count;

namespace {

// Checkpoints are placed about this many positions apart.
constexpr uint16_t kIndexStep = 446;
// The cache serves an ID only when it lies less than this far above the cached one.
constexpr uint16_t kCacheReach = 20;

// The record found last, kept because look-ups often go through the IDs in ascending order.
struct {
    uint16_t position;
    uint32_t offset;
} cache = {0, SYSVAR_FIRST_RECORD};

uint16_t Descriptor(uint16_t id)
{
    // An ID beyond the block gets descriptor 0 and so counts as a one-byte truth value that is not
    // persistent.
    return id < SYSVAR_SIZE ? SYSVAR_descriptor[id] : 0;
}

template <class T>
T FlashValue(uint32_t offset)
{
    T value{};
    FLASH_Read(offset, &value, sizeof value);
    return value;
}

uint16_t PositionAt(uint32_t offset)
{
    return FlashValue<uint16_t>(offset);
}

uint32_t NextRecord(uint32_t offset)
{
    // The stored length includes the name's zero: a record with length 12 is followed by the next
    // one 18 + 12 = 30 bytes on.
    return offset + SYSVAR_RECORD_NAME + FLASH_ReadByte(offset + SYSVAR_RECORD_NAME_LENGTH);
}

// The type's range, for variables without stored limits.
struct TypeRange {
    int32_t min;
    int32_t max;
};
// Indexed by the SYSVAR_TYPE_ codes, so the order matters. The last row is the unsigned 32-bit
// range, whose maximum 0xFFFFFFFF reads as -1 in an int32_t.
constexpr TypeRange kTypeRanges[] = {
    {0, 1}, {-128, 127}, {0, 255}, {-32768, 32767}, {0, 65535}, {INT32_MIN, INT32_MAX}, {0, -1},
};

}  // namespace

bool SYSVAR_IsDatabaseValid()
{
    return FlashValue<uint32_t>(SYSVAR_DATABASE_CRC_OFFSET) == SYSVAR_database_crc;
}

void SYSVAR_BuildIndex()
{
    uint32_t offset = SYSVAR_FIRST_RECORD;
    uint32_t threshold = kIndexStep;
    for (int built = 0; built < SYSVAR_INDEX_SIZE && offset < SYSVAR_DATABASE_CRC_OFFSET;) {
        offset = NextRecord(offset);
        const uint16_t position = PositionAt(offset);
        // A checkpoint is the first record found above 446, then 892, 1338 and so on. The
        // threshold grows by the fixed step, not from the record found, so the spacing does not
        // drift.
        if (position > threshold) {
            SYSVAR_index[built++] = {offset, position};
            threshold += kIndexStep;
        }
    }
}

void SYSVAR_CountPersistent()
{
    SYSVAR_persistent_count = 0;
    // Stepping by size lands on the first byte of each variable, the one that carries the
    // descriptor.
    for (uint16_t id = 0; id < SYSVAR_SIZE; id += SYSVAR_GetSize(id)) {
        if (SYSVAR_IsPersistent(id)) {
            ++SYSVAR_persistent_count;
        }
    }
}

void SYSVAR_Init()
{
    if (!SYSVAR_IsDatabaseValid()) {
        // With a count of 0 the binary search of the slot table has nothing to search, so no slot
        // is found.
        SYSVAR_persistent_count = 0;
        return;
    }
    SYSVAR_BuildIndex();
    SYSVAR_CountPersistent();
    if (!SYSVAR_IsEepromLayoutValid()) {
        SYSVAR_BuildEepromTable();
    }
}

uint8_t SYSVAR_GetSize(uint16_t id)
{
    static constexpr uint8_t kSizes[] = {1, 1, 2, 4};
    return kSizes[Descriptor(id) & SYSVAR_DESC_SIZE_CLASS];
}

uint8_t SYSVAR_GetType(uint16_t id)
{
    const uint16_t descriptor = Descriptor(id);
    const uint8_t size_class = descriptor & SYSVAR_DESC_SIZE_CLASS;
    if (size_class == 0) {
        return SYSVAR_TYPE_BOOL;
    }
    // A signed two-byte variable gives 2 * 2 - 1 = 3, SYSVAR_TYPE_S16; an unsigned four-byte one
    // gives 2 * 3 = 6, SYSVAR_TYPE_U32.
    return static_cast<uint8_t>(2 * size_class - ((descriptor & SYSVAR_DESC_SIGNED) ? 1 : 0));
}

uint8_t SYSVAR_GetDecimals(uint16_t id)
{
    return static_cast<uint8_t>((Descriptor(id) & SYSVAR_DESC_DECIMALS) >> 3);
}

uint8_t SYSVAR_GetEnumeration(uint16_t id)
{
    return static_cast<uint8_t>((Descriptor(id) & SYSVAR_DESC_CAPTION_PAIR) >> 8);
}

bool SYSVAR_IsPersistent(uint16_t id)
{
    return (Descriptor(id) & SYSVAR_DESC_PERSISTENT) != 0;
}

int32_t SYSVAR_ValueByType(const uint8_t* bytes, uint8_t type)
{
    switch (type) {
    case SYSVAR_TYPE_S8:
        return static_cast<int8_t>(bytes[0]);
    case SYSVAR_TYPE_S16:
        // The cast extends the sign: the bytes FE FF become -2 here, but 65534 as SYSVAR_TYPE_U16.
        return static_cast<int16_t>(bytes[0] | bytes[1] << 8);
    case SYSVAR_TYPE_U16:
        return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
    case SYSVAR_TYPE_S32:
    case SYSVAR_TYPE_U32:
        // The top byte is shifted as unsigned to keep the shift out of the sign bit. An unsigned
        // value above INT32_MAX comes back negative, and the caller has to cast it back.
        return static_cast<int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24);
    default:
        return bytes[0];
    }
}

void SYSVAR_GetLimits(uint16_t id, int32_t* minimum, int32_t* maximum)
{
    const uint8_t type = SYSVAR_GetType(id);
    const int32_t record = (Descriptor(id) & SYSVAR_DESC_LIMITS) ? SYSVAR_FindRecord(id) : -1;
    if (record < 0 || type == SYSVAR_TYPE_BOOL) {
        *minimum = kTypeRanges[type].min;
        *maximum = kTypeRanges[type].max;
        return;
    }
    uint8_t bytes[4];
    // A limit takes four bytes in the record whatever the type; SYSVAR_ValueByType uses as many of
    // them as the type needs.
    FLASH_Read(static_cast<uint32_t>(record) + SYSVAR_RECORD_MAX, bytes, sizeof bytes);
    *maximum = SYSVAR_ValueByType(bytes, type);
    FLASH_Read(static_cast<uint32_t>(record) + SYSVAR_RECORD_MIN, bytes, sizeof bytes);
    *minimum = SYSVAR_ValueByType(bytes, type);
}

int32_t SYSVAR_FindRecord(uint16_t id)
{
    uint32_t offset = SYSVAR_FIRST_RECORD;
    // With the record at position 100 cached, IDs 101 to 119 start from it; others start from a
    // checkpoint.
    if (id > cache.position && id < cache.position + kCacheReach) {
        offset = cache.offset;
    } else {
        // Searched from the highest down, so the first match is the nearest checkpoint at or below
        // the ID. Offset 0 marks an entry not filled, since records start at 7.
        for (int i = SYSVAR_INDEX_SIZE - 1; i >= 0; --i) {
            if (SYSVAR_index[i].offset != 0 && SYSVAR_index[i].position <= id) {
                offset = SYSVAR_index[i].offset;
                break;
            }
        }
    }
    // Positions ascend, so the walk can stop at the first one not below the ID. An ID inside a
    // longer variable ends up on the following record and gives -1.
    while (offset < SYSVAR_DATABASE_CRC_OFFSET && PositionAt(offset) < id) {
        offset = NextRecord(offset);
    }
    if (offset >= SYSVAR_DATABASE_CRC_OFFSET || PositionAt(offset) != id) {
        return -1;
    }
    cache = {id, offset};
    return static_cast<int32_t>(offset);
}

uint32_t SYSVAR_GetNameCrc(uint16_t id)
{
    const int32_t record = SYSVAR_FindRecord(id);
    return record < 0 ? SYSVAR_NO_KEY : FlashValue<uint32_t>(static_cast<uint32_t>(record) + SYSVAR_RECORD_KEY);
}

int16_t SYSVAR_GetTextId(uint16_t id)
{
    const int32_t record = SYSVAR_FindRecord(id);
    return record < 0 ? 0 : FlashValue<int16_t>(static_cast<uint32_t>(record) + SYSVAR_RECORD_TEXT_ID);
}

void SYSVAR_GetName(uint16_t id, char* buffer)
{
    const int32_t record = SYSVAR_FindRecord(id);
    buffer[0] = '\0';
    if (record < 0) {
        return;
    }
    uint8_t length = FLASH_ReadByte(static_cast<uint32_t>(record) + SYSVAR_RECORD_NAME_LENGTH);
    length = length > SYSVAR_NAME_SIZE ? SYSVAR_NAME_SIZE : length;
    FLASH_Read(static_cast<uint32_t>(record) + SYSVAR_RECORD_NAME, buffer, length);
    // The last byte copied is overwritten with zero, which ends the name even when it was cut to
    // SYSVAR_NAME_SIZE.
    buffer[length == 0 ? 0 : length - 1] = '\0';
}
