// The system-variable store: the generated block, descriptors and defaults, and the look-ups
// in the variable database as it lies in the flash.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../firmware_reset.h"
#include "core/crc32.h"
#include "core/sysvar/flash.h"
#include "core/sysvar/sysvar.h"

namespace {

// Fixed figures pin the layout of the variable block, its per-byte descriptors and the record
// database held in the flash buffer. An ID is the byte offset of its variable in the block, so the
// block, the defaults and the descriptors are indexed alike. The catalogue tests use the static
// tables alone; the fixture tests first load the flash and then build the index and the count from
// it. The two little-endian readers take numbers from raw image bytes, so the expectations do not
// lean on the firmware's own decoding.
uint32_t Le32(const uint8_t* p)
{
    // The top byte is widened to unsigned before its shift, since a value of 0x80 or more shifted
    // as int would reach the sign bit. Bytes 3C 31 01 00 give 60 + 12544 + 65536 = 78140.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint16_t Le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

class SysVarDatabase : public FirmwareTest {
protected:
    void SetUp() override
    {
        FirmwareTest::SetUp();
        // The index and the persistent count are taken from the records in the buffer, so the load
        // has to come before both.
        FLASH_Load();
        SYSVAR_BuildIndex();
        SYSVAR_CountPersistent();
    }
};

TEST(SysVarCatalogue, IdsSizesAndBlockLayout)
{
    // The last ID, 2678, is a one-byte variable, so the block ends at 2679; the timers take the
    // database positions from there on.
    EXPECT_EQ(sizeof(variable), 2679u);
    EXPECT_EQ(ID_ACCESS_LEVEL, 1);
    EXPECT_EQ(ID_CONFIGURATION, 376);
    EXPECT_EQ(ID_CPU_BOOT_COUNTER, 380);
    EXPECT_EQ(ID_HW_SYSTEM_ON, 1025);
    EXPECT_EQ(ID_LANGUAGE, 1117);
    EXPECT_EQ(ID_SETUP_COMPLETED, 2078);
    EXPECT_EQ(ID_UI_BRAND, 2655);
    EXPECT_EQ(ID_XDHW_WEEKPROGRAM_WEEK, 2678);
    EXPECT_EQ(TIMER_XDHW_WEEKPROGRAM_WARM_KEEPING, 0);
    EXPECT_EQ(TIMER_ENVELOPE_E24_BLOCK_AFTER_T11_LOW, 125);
    EXPECT_EQ(TIMER_COUNT, 126);

    // A member and its bytes through SYSVAR_base are the same storage, little-endian.
    variable.LANGUAGE = 0x11223344;
    EXPECT_EQ(SYSVAR_base[ID_LANGUAGE], 0x44);
    EXPECT_EQ(SYSVAR_base[ID_LANGUAGE + 3], 0x11);
    // A plain TEST has no fixture to reset the shared block, so the value is taken back by hand.
    variable.LANGUAGE = 0;
}

TEST(SysVarCatalogue, DescriptorsAndDefaults)
{
    // Defaults are raw numbers: -80 with one decimal stands for -8.0.
    struct Case {
        uint16_t id;
        uint8_t type;
        uint8_t size;
        uint8_t decimals;
        bool persistent;
        uint8_t pair;
        int32_t default_value;
    };
    const Case cases[] = {
        {ID_ACCESSORIES_CONNECTED_BITMASK, SYSVAR_TYPE_U8, 1, 0, true, 0, 0},
        {ID_ADDITIONAL_ALLOW_DELAY_TIMER_DURING_EVU, SYSVAR_TYPE_BOOL, 1, 0, true, 5, 1},
        {ID_ADDITIONAL_DHW_E41_T3_SETPOINT_HYSTERESIS, SYSVAR_TYPE_S8, 1, 1, true, 0, 20},
        {ID_ADDITIONAL_E10_T2_TIMEPROGRAM_BLOCK_TEMP, SYSVAR_TYPE_S8, 1, 0, true, 0, -26},
        {ID_ADDITIONAL_PID_MAX, SYSVAR_TYPE_S16, 2, 0, true, 0, 100},
        {ID_VS_DIREKTSTART_GRANS, SYSVAR_TYPE_S16, 2, 1, true, 0, -80},
        {ID_ACCESS_LEVEL, SYSVAR_TYPE_U16, 2, 0, false, 0, 0},
        {ID_LANGUAGE, SYSVAR_TYPE_U32, 4, 0, true, 0, 0},
        {ID_CONFIGURATION_HALVORN, SYSVAR_TYPE_U8, 1, 0, true, 0, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(SYSVAR_GetType(c.id), c.type);
        EXPECT_EQ(SYSVAR_GetSize(c.id), c.size);
        EXPECT_EQ(SYSVAR_GetDecimals(c.id), c.decimals);
        EXPECT_EQ(SYSVAR_IsPersistent(c.id), c.persistent);
        EXPECT_EQ(SYSVAR_GetEnumeration(c.id), c.pair);
        EXPECT_EQ(SYSVAR_ValueByType(SYSVAR_defaults + c.id, c.type), c.default_value);
        // The descriptor sits on a variable's first byte. For a four-byte variable the loop checks
        // the three bytes behind it; for a one-byte variable it does not run.
        for (uint8_t i = 1; i < c.size; ++i) {
            EXPECT_EQ(SYSVAR_descriptor[c.id + i], 0) << "inner byte " << int(i);
        }
    }
}

TEST_F(SysVarDatabase, ImageHeaderRecordsAndCrc)
{
    const uint8_t* db = FLASH_buffer;
    // The header takes 7 bytes: the payload length, a 16-bit count and one more byte. The count of
    // 1777 equals 1651 variables plus 126 timers.
    EXPECT_EQ(Le32(db), 78140u);
    EXPECT_EQ(Le16(db + 4), 1777);
    EXPECT_EQ(db[6], 2);
    // The checksum covers the payload without the header and follows it directly: 7 + 78140 =
    // 78147, so its last byte is at 78150.
    EXPECT_EQ(Le32(db + 78147), CRC32_Compute(db + 7, 78140));
    EXPECT_TRUE(SYSVAR_IsDatabaseValid());
    EXPECT_EQ(FLASH_buffer[FLASH_TEXT_DATABASE_OFFSET - 1], db[78150]);

    // The first record is ID 0, at offset 7, named as the catalogue says with its key.
    const std::string first = "ACCESSORIES_CONNECTED_BITMASK";
    EXPECT_EQ(SYSVAR_FindRecord(0), 7);
    EXPECT_EQ(Le16(db + 7), 0);
    // The length byte at offset 17 of a record counts the terminating zero, 30 for these 29
    // letters, while the key below is computed without it.
    EXPECT_EQ(db[7 + 17], first.size() + 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(db + 7 + 18)), first);
    EXPECT_EQ(SYSVAR_GetNameCrc(0), CRC32_Compute(first.data(), first.size()));

    // Timer 0 follows the variables at position 2679, as an unsigned four-byte record.
    const int32_t timer = SYSVAR_FindRecord(2679);
    // Stops the test here, because a result of -1 would make the reads below start before the
    // record area.
    ASSERT_GT(timer, 0);
    EXPECT_EQ(db[timer + 2], 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(db + timer + 18)), "TIMER_XDHW_WEEKPROGRAM_WARM_KEEPING");
    EXPECT_EQ(SYSVAR_FindRecord(2679 + 125) > timer, true);
    EXPECT_EQ(SYSVAR_FindRecord(2679 + 126), -1);
}

TEST_F(SysVarDatabase, CheckpointsAndCount)
{
    // The checkpoints lie at about the sixths of the 2679 positions: 446.5, 893, 1339.5, 1786 and
    // 2232.5.
    const uint16_t expected[SYSVAR_INDEX_SIZE] = {447, 893, 1339, 1786, 2232};
    for (int i = 0; i < SYSVAR_INDEX_SIZE; ++i) {
        EXPECT_EQ(SYSVAR_index[i].position, expected[i]);
        EXPECT_EQ(static_cast<int32_t>(SYSVAR_index[i].offset), SYSVAR_FindRecord(expected[i]));
    }
    EXPECT_EQ(SYSVAR_persistent_count, 740);
}

TEST_F(SysVarDatabase, LookUpByIdAndByInnerByte)
{
    char name[SYSVAR_NAME_SIZE];
    SYSVAR_GetName(ID_HW_SYSTEM_ON, name);
    EXPECT_STREQ(name, "HW_SYSTEM_ON");
    SYSVAR_GetName(ID_E1x_PID_AIRSYSTEM_ACTIVE, name);
    EXPECT_STREQ(name, "E1x_PID_AIRSYSTEM_ACTIVE");

    // Every byte that starts a variable has a record; an inner byte has none.
    EXPECT_GT(SYSVAR_FindRecord(ID_ACCESS_LEVEL), 0);
    EXPECT_EQ(SYSVAR_FindRecord(ID_ACCESS_LEVEL + 1), -1);
    EXPECT_EQ(SYSVAR_GetNameCrc(ID_LANGUAGE + 2), SYSVAR_NO_KEY);

    // Ascending walks (served by the cache), repeats and jumps back all land on their record.
    const uint16_t walk[] = {ID_LANGUAGE, ID_LANGUAGE, 1121, ID_HW_SYSTEM_ON, 2232, 2228, ID_XDHW_WEEKPROGRAM_WEEK,
                             0};
    // The order covers a repeat, the direct neighbour (1117 + 4 = 1121), a step back, a
    // checkpoint, a position just before that checkpoint, and both ends of the block.
    for (uint16_t id : walk) {
        const int32_t record = SYSVAR_FindRecord(id);
        ASSERT_GT(record, 0) << id;
        EXPECT_EQ(Le16(FLASH_buffer + record), id);
    }
}

TEST_F(SysVarDatabase, Limits)
{
    struct Case {
        uint16_t id;
        int32_t min;
        int32_t max;
    };
    // The LANGUAGE row also shows that putting inverted limits in order must not compare unsigned
    // limits as signed numbers, or 0 and -1 would change places.
    const Case cases[] = {
        {ID_SENSORS_E41_T3_TEMP, -32768, 32767},      // no stored limits: the type's range
        {ID_LANGUAGE, 0, -1},                         // unsigned 32-bit maximum reads as -1
        {ID_ADDITIONAL_E10_T2_TIMEPROGRAM_BLOCK_TEMP, -26, 20},
        {ID_ACCESS_LEVEL, 0, 5},
        {ID_VS_DIREKTSTART_GRANS, -200, -10},         // stored inverted in the old data; normalised
        {ID_SENSORS_E11_T1B_STATUS, 0, 1},             // a truth value ignores its stored [0..0]
    };
    for (const Case& c : cases) {
        // No row expects a minimum of 1 or a maximum of 0, so an output that the call leaves
        // unwritten fails the check.
        int32_t min = 1, max = 0;
        SYSVAR_GetLimits(c.id, &min, &max);
        EXPECT_EQ(min, c.min) << c.id;
        EXPECT_EQ(max, c.max) << c.id;
    }
}

TEST_F(SysVarDatabase, ErasedDatabaseIsInvalid)
{
    std::memset(FLASH_buffer, 0xFF, SYSVAR_DATABASE_SIZE);
    EXPECT_FALSE(SYSVAR_IsDatabaseValid());
    // SetUp has already counted 740 variables, so the 0 below shows that a new start on an invalid
    // database does not keep the old count.
    SYSVAR_Init();
    EXPECT_EQ(SYSVAR_persistent_count, 0);
}

}  // namespace
