// Persistent variables: the slot table, save, save-all and load, a key missing from the
// table, and a round trip through the image files.
#include <algorithm>
#include <cstring>

#include "core/sysvar/flash.h"
#include "core/sysvar/sysvar.h"
#include "image_folder.h"

namespace {

uint32_t Word(const uint8_t* bank, uint32_t address)
{
    uint32_t value;
    std::memcpy(&value, bank + address, 4);
    return value;
}

// Any text database will do: the slot table is only built over a flash that holds one.
const uint8_t kSomeTexts[] = {8, 0, 0, 0};

class PersistenceTest : public ImageFolderTest {
protected:
    void SetUp() override
    {
        ImageFolderTest::SetUp();
        std::memcpy(SYSVAR_base, SYSVAR_defaults, SYSVAR_SIZE);
        FLASH_SetTextDatabase(kSomeTexts, sizeof kSomeTexts);
        FLASH_Load();
        EXTEEPROM_Open();
        SYSVAR_Init();
    }
    void TearDown() override
    {
        FLASH_SetTextDatabase(nullptr, 0);
        std::memcpy(SYSVAR_base, SYSVAR_defaults, SYSVAR_SIZE);
        ImageFolderTest::TearDown();
    }
};

TEST_F(PersistenceTest, FreshTableHoldsEveryKeySortedAndLeavesValuesAlone)
{
    ASSERT_EQ(SYSVAR_persistent_count, 740);
    for (uint32_t k = 1; k < SYSVAR_persistent_count; ++k) {
        ASSERT_LT(Word(EXTEEPROM_buffer1, 8 * (k - 1)), Word(EXTEEPROM_buffer1, 8 * k)) << k;
    }
    for (uint32_t k = 0; k < SYSVAR_persistent_count; ++k) {
        ASSERT_EQ(Word(EXTEEPROM_buffer1, 8 * k + 4), 0xFFFFFFFFu) << k;
    }
    EXPECT_EQ(Word(EXTEEPROM_buffer1, 8 * 740), 0xFFFFFFFFu);
    EXPECT_FALSE(SYSVAR_IsEepromLayoutValid());  // the mark comes with the first save-all
    EXPECT_TRUE(std::all_of(EXTEEPROM_buffer2, EXTEEPROM_buffer2 + EXTEEPROM_SIZE, [](uint8_t b) { return b == 0xFF; }));
    EXPECT_EQ(SYSVAR_GetEepromAddress(ID_LANGUAGE) % 8, 4);
    EXPECT_TRUE(TakeReports().empty());
}

TEST_F(PersistenceTest, TableIsNotBuiltOverAnErasedFlash)
{
    FLASH_SetTextDatabase(nullptr, 0);
    FLASH_Load();
    std::fill(EXTEEPROM_buffer1, EXTEEPROM_buffer1 + EXTEEPROM_SIZE, 0xFF);
    EXPECT_FALSE(SYSVAR_BuildEepromTable());
    EXPECT_TRUE(std::all_of(EXTEEPROM_buffer1, EXTEEPROM_buffer1 + EXTEEPROM_SIZE, [](uint8_t b) { return b == 0xFF; }));
}

TEST_F(PersistenceTest, SaveWritesBothBanksOnlyWhenTheValueChanged)
{
    variable.ADDITIONAL_DHW_E41_T3_SETPOINT_OFFSET_TEMP = -5;
    SYSVAR_Save(ID_ADDITIONAL_DHW_E41_T3_SETPOINT_OFFSET_TEMP);
    const uint16_t address = SYSVAR_GetEepromAddress(ID_ADDITIONAL_DHW_E41_T3_SETPOINT_OFFSET_TEMP);
    EXPECT_EQ(Word(EXTEEPROM_buffer1, address), 0xFFFFFFFBu);
    EXPECT_EQ(Word(EXTEEPROM_buffer2, address), 0xFFFFFFFBu);

    // Unchanged: nothing is written (the mirror's edit stays).
    EXTEEPROM_buffer2[address] = 0;
    SYSVAR_Save(ID_ADDITIONAL_DHW_E41_T3_SETPOINT_OFFSET_TEMP);
    EXPECT_EQ(EXTEEPROM_buffer2[address], 0);

    // A variable without a slot is neither saved nor read.
    variable.ACCESS_LEVEL = 3;
    SYSVAR_Save(ID_ACCESS_LEVEL);
    EXPECT_EQ(SYSVAR_Read(ID_ACCESS_LEVEL), 0);
    EXPECT_EQ(SYSVAR_Read(SYSVAR_SIZE), 0);
    EXPECT_TRUE(TakeReports().empty());
}

TEST_F(PersistenceTest, ReadConvertsByType)
{
    variable.ADDITIONAL_PID_MAX = -300;             // S16
    variable.LANGUAGE = 0xFEDCBA98;                 // U32
    variable.ADDITIONAL_ALLOW_DELAY_TIMER_DURING_EVU = 1;  // truth value
    variable.ADDITIONAL_DHW_E41_T3_SETPOINT_OFFSET_TEMP = -128;  // S8
    for (uint16_t id : {ID_ADDITIONAL_PID_MAX, ID_LANGUAGE, ID_ADDITIONAL_ALLOW_DELAY_TIMER_DURING_EVU,
                        ID_ADDITIONAL_DHW_E41_T3_SETPOINT_OFFSET_TEMP}) {
        SYSVAR_Save(id);
    }
    EXPECT_EQ(SYSVAR_Read(ID_ADDITIONAL_PID_MAX), -300);
    EXPECT_EQ(VARIABLE_GetStoredValue(ID_LANGUAGE), static_cast<int32_t>(0xFEDCBA98));
    EXPECT_EQ(SYSVAR_Read(ID_ADDITIONAL_ALLOW_DELAY_TIMER_DURING_EVU), 1);
    EXPECT_EQ(SYSVAR_Read(ID_ADDITIONAL_DHW_E41_T3_SETPOINT_OFFSET_TEMP), -128);
}

TEST_F(PersistenceTest, SaveAllWritesValuesToBankOneAndTheMarkToBoth)
{
    variable.ADDITIONAL_PID_MAX = 42;
    SYSVAR_SaveAll();
    const uint16_t address = SYSVAR_GetEepromAddress(ID_ADDITIONAL_PID_MAX);
    EXPECT_EQ(Word(EXTEEPROM_buffer1, address), 42u);
    EXPECT_EQ(Word(EXTEEPROM_buffer2, address), 0xFFFFFFFFu);
    EXPECT_EQ(EXTEEPROM_buffer1[0x3FFE] | EXTEEPROM_buffer1[0x3FFF] << 8, 2382);
    EXPECT_EQ(EXTEEPROM_buffer2[0x3FFE] | EXTEEPROM_buffer2[0x3FFF] << 8, 2382);
    EXPECT_TRUE(SYSVAR_IsEepromLayoutValid());
}

TEST_F(PersistenceTest, SavedValuesSurviveTheImageFiles)
{
    variable.ADDITIONAL_PID_MAX = 77;
    variable.LANGUAGE = 30169;
    variable.ACCESS_LEVEL = 4;  // not persistent: comes back as its default
    SYSVAR_SaveAll();
    EXTEEPROM_Close();

    std::memset(SYSVAR_base, 0x55, SYSVAR_SIZE);
    std::memset(EXTEEPROM_buffer1, 0, EXTEEPROM_SIZE);
    FLASH_Load();
    EXTEEPROM_Open();
    SYSVAR_Init();
    ASSERT_TRUE(SYSVAR_IsEepromLayoutValid());
    SYSVAR_LoadAll();
    EXPECT_EQ(+variable.ADDITIONAL_PID_MAX, 77);
    EXPECT_EQ(+variable.LANGUAGE, 30169u);
    EXPECT_EQ(+variable.ACCESS_LEVEL, 0);
    EXPECT_EQ(+variable.CONFIGURATION_HALVORN, 255);
    EXPECT_EQ(std::memcmp(SYSVAR_base + ID_HW_SYSTEM_ON, SYSVAR_defaults + ID_HW_SYSTEM_ON, 1), 0);
    EXPECT_TRUE(TakeReports().empty());
}

// Packed members are compared by value (`+`): the test macros would bind misaligned references.

// A slot table written for another set of variables: one variable's key is not in it.
TEST_F(PersistenceTest, MissingKeyTouchesNoOtherSlot)
{
    variable.ADDITIONAL_PID_MAX = 11;
    variable.ADDITIONAL_PID_MIN = 7;
    SYSVAR_SaveAll();
    const uint16_t id = ID_ADDITIONAL_PID_MIN;
    const uint16_t key_address = SYSVAR_GetEepromAddress(id) - 4;
    const uint32_t key = Word(EXTEEPROM_buffer1, key_address);
    ASSERT_LT(key + 1, Word(EXTEEPROM_buffer1, key_address + 8));  // stays sorted with key + 1
    const uint32_t foreign = key + 1;
    std::memcpy(EXTEEPROM_buffer1 + key_address, &foreign, 4);
    TakeReports();

    std::vector<uint8_t> bank1(EXTEEPROM_buffer1, EXTEEPROM_buffer1 + EXTEEPROM_SIZE);
    std::vector<uint8_t> bank2(EXTEEPROM_buffer2, EXTEEPROM_buffer2 + EXTEEPROM_SIZE);
    variable.ADDITIONAL_PID_MIN = 99;
    SYSVAR_Save(id);
    EXPECT_EQ(SYSVAR_Read(id), 0);
    EXPECT_EQ(std::memcmp(EXTEEPROM_buffer1, bank1.data(), EXTEEPROM_SIZE), 0) << "bank 1 was written";
    EXPECT_EQ(std::memcmp(EXTEEPROM_buffer2, bank2.data(), EXTEEPROM_SIZE), 0) << "bank 2 was written";
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"assert 0", "assert 0"}));

    // Loading gives that variable its default and every other one its own slot.
    SYSVAR_LoadAll();
    EXPECT_EQ(+variable.ADDITIONAL_PID_MIN, 0);
    EXPECT_EQ(+variable.ADDITIONAL_PID_MAX, 11);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"assert 0"});
}

}  // namespace
