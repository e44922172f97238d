// The text database as the controller reads it from the flash: languages, texts, code pages,
// and the mends for a stray LANGUAGE or text ID.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../firmware_reset.h"
#include "core/crc32.h"
#include "core/sysvar/flash.h"
#include "core/sysvar/sysvar.h"
#include "core/text.h"
#include "core/text_image.h"

namespace {

// The tests read texts through the current language, which lives in two shared variables: LANGUAGE
// holds the offset of that language's table in the image, not an index, and LANGUAGE_ISO639_1
// holds its two letters. Selecting by index or by code writes both, and the text, name and
// separator calls are then checked against them. Tests that need an odd text or a damaged image
// change the flash buffer, which SetUp loads again for the next test. This helper puts the first
// letter in the high byte, 0x656E for "en", whereas the variable keeps the second letter there,
// 0x6E65.
constexpr uint16_t Code(char first, char second)
{
    return static_cast<uint16_t>((first << 8) | second);
}

// Copies of the packed variables, for the assertion macros that bind references.
uint32_t Language() { return variable.LANGUAGE; }
uint16_t LanguageCode() { return variable.LANGUAGE_ISO639_1; }

class TextTest : public FirmwareTest {
protected:
    void SetUp() override
    {
        FirmwareTest::SetUp();
        TEXT_Init();
        FLASH_Load();
        // Zero is not the offset of any table, so each test starts with no language chosen.
        variable.LANGUAGE = 0;
        variable.LANGUAGE_ISO639_1 = 0;
    }

    // Points text `id` of the first language at a string written behind the image.
    static void PlantFirstLanguageText(uint16_t id, const std::string& bytes)
    {
        // Offsets count from the start of the image. The 16 bytes past its end keep the planted
        // string clear of the existing texts.
        const uint32_t offset = TEXT_image_size + 16;
        // The copy goes by length and not up to the first zero, so zero bytes inside a placeholder
        // are planted too, along with the terminator.
        std::memcpy(FLASH_buffer + TEXT_FLASH_OFFSET + offset, bytes.c_str(), bytes.size() + 1);
        for (int k = 0; k < 4; ++k) {
            // A table is a row of four-byte little-endian offsets, one for each text ID; text 1
            // has bytes 4 to 7 of the table.
            FLASH_buffer[TEXT_FLASH_OFFSET + TEXT_TABLES_OFFSET + 4 * id + k] = static_cast<uint8_t>(offset >> (8 * k));
        }
    }
};

TEST_F(TextTest, TheEightLanguagesWithTheirTablesCodesAndNames)
{
    // The tables lie 15052 bytes apart, which is 3763 entries of four bytes. Some names are split
    // into two literals because a hex escape takes in all hex digits that follow, such as the "a"
    // after E7.
    const struct {
        uint32_t table;
        char first, second;
        const char* name;  // in the language's code page
    } languages[] = {
        {65, 's', 'v', "Svenska"},
        {15117, 'd', 'e', "Deutsch"},
        {30169, 'e', 'n', "English"},
        {45221, 'f', 'r', "Fran\xE7" "ais"},
        {60273, 'i', 't', "Italiano"},
        {75325, 'r', 'u', "\xD0\xF3\xF1\xF1\xEA\xE8\xE9"},
        {90377, 'p', 'l', "Polski"},
        {105429, 'c', 's', "\xC8" "e\xB9tina"},
    };
    ASSERT_EQ(TEXT_GetLanguageCount(), 8);
    for (uint8_t index = 0; index < 8; ++index) {
        const auto& language = languages[index];
        TEXT_SetLanguage(index);
        EXPECT_EQ(Language(), language.table);
        // For "sv" this gives 0x7673, the first letter in the low byte.
        EXPECT_EQ(LanguageCode(), (language.second << 8) | language.first);
        EXPECT_EQ(TEXT_GetLanguageIndex(), index);
        EXPECT_STREQ(TEXT_GetLanguageName(index), language.name);
        EXPECT_EQ(TEXT_GetDecimalSeparator(), language.table == 30169 ? '.' : ',');
    }
}

TEST_F(TextTest, TextsComeFromTheCurrentLanguage)
{
    EXPECT_STREQ(TEXT_GetString(TXT_MENU), "Meny");  // LANGUAGE 0 reads the first language
    TEXT_SetLanguage(2);
    EXPECT_STREQ(TEXT_GetString(TXT_MENU), "Menu");
    // This stores the first table's offset, 65, which differs from the initial 0 but must read the
    // same text.
    TEXT_SetLanguage(0);
    EXPECT_STREQ(TEXT_GetString(TXT_MENU), "Meny");
}

TEST_F(TextTest, NonLatinTextsArriveInTheirCodePages)
{
    // Texts are handed out as single bytes of the language's code page, not converted to UTF-8,
    // hence the hex escapes in the expected strings.
    TEXT_SetLanguageByCode(Code('r', 'u'));
    EXPECT_STREQ(TEXT_GetString(TXT_SAVING), "\xD1\xEE\xF5\xF0\xE0\xED\xE5\xED\xE8\xE5...");
    EXPECT_EQ(TEXT_GetCurrentCodePage(), 5);
    TEXT_SetLanguageByCode(Code('c', 's'));
    EXPECT_STREQ(TEXT_GetString(TXT_SAVING), "Ulo\xBE" "en\xED...");
    EXPECT_EQ(TEXT_GetCurrentCodePage(), 2);
}

// Ten variables carry a caption of their own; every other caption text is empty in every
// language, so that screens showing such a variable use the caption of their menu row.
TEST_F(TextTest, OnlyTenVariablesHaveACaptionOfTheirOwn)
{
    // The fixture loads the flash but leaves the variable index unbuilt, and this test looks up
    // variables as well as texts.
    SYSVAR_BuildIndex();
    const struct {
        uint16_t variable;
        const char* caption;  // English
    } captions[] = {
        {ID_EXERCISE_TIME, "Start time"},
        {ID_XDHW_WEEKPROGRAM_HOUR, "Start time"},
        {ID_HEATING_FIXED_TEMPERATURE, "Fixed temperature[\xB0" "C]"},
        {ID_FWR_CORRECTION_L1_A, "Correct L1[A]"},
        {ID_FWR_CORRECTION_L2_A, "Correct L2[A]"},
        {ID_FWR_CORRECTION_L3_A, "Correct L3[A]"},
        {ID_ROOM_EXTERN_SETPOINT_TEMP_BY_EXT_1, "Room temperature[\xB0" "C]"},
        {ID_ROOM_EXTERN_SETPOINT_TEMP_BY_EXT_2, "Room temperature[\xB0" "C]"},
        {ID_ROOM_EXTERN_SETPOINT_TEMP_GLOBAL, "Room temperature[\xB0" "C]"},
        {ID_USER_CONFIRMATION, "Are you sure?"},
    };
    TEXT_SetLanguage(2);
    for (const auto& caption : captions) {
        EXPECT_STREQ(TEXT_GetString(static_cast<uint16_t>(SYSVAR_GetTextId(caption.variable))), caption.caption);
    }
    for (uint8_t language = 0; language < TEXT_GetLanguageCount(); ++language) {
        TEXT_SetLanguage(language);
        int withCaption = 0;
        int variables = 0;
        for (uint16_t id = 0; id < SYSVAR_SIZE; ++id) {
            // The loop visits each byte position of the block. Inner bytes have no record and are
            // skipped, so this counts variables, not bytes.
            if (SYSVAR_FindRecord(id) >= 0) {
                ++variables;
                // A text counts as a caption when its first character is not the terminator; the
                // comparison adds 1 or 0.
                withCaption += *TEXT_GetString(static_cast<uint16_t>(SYSVAR_GetTextId(id))) != '\0';
            }
        }
        EXPECT_EQ(variables, 1651);
        EXPECT_EQ(withCaption, 10) << "language " << int(language);
    }
}

TEST_F(TextTest, NoLanguageChosenGivesTheFirstIndexAndAComma)
{
    EXPECT_EQ(TEXT_GetLanguageIndex(), 0);
    EXPECT_EQ(TEXT_GetDecimalSeparator(), ',');
}

TEST_F(TextTest, ALongTextIsCutAt99CharactersWithPlaceholdersCountingFour)
{
    PlantFirstLanguageText(1, std::string(120, 'x'));
    EXPECT_EQ(std::string(TEXT_GetString(1)), std::string(99, 'x'));

    // The length is given because the placeholder contains a zero byte, at which a string built
    // from the bare literal would end.
    const std::string placeholder("@\x01\x00@", 4);
    std::string withPlaceholders;
    // Thirty placeholders make 120 bytes. The cut at 99 keeps 24 whole ones, 96 bytes, and the
    // first three bytes of the next.
    for (int k = 0; k < 30; ++k) {
        withPlaceholders += placeholder;
    }
    PlantFirstLanguageText(1, withPlaceholders);
    const char* text = TEXT_GetString(1);
    // Compared by length, since a C string comparison would stop at the zero inside the first
    // placeholder. The terminator then stands at index 99.
    EXPECT_EQ(std::string(text, 99), withPlaceholders.substr(0, 99));
    EXPECT_EQ(text[99], 0);
}

TEST_F(TextTest, StrayLanguageOrIdNeverReadsOutsideTheDatabase)
{
    // The values are one byte past the start of the first and of the English table, the place
    // where a ninth table would begin (65 + 8 * 15052 = 120481), and the highest number. An offset
    // must match a table start exactly; being inside the image is not enough.
    for (uint32_t stray : {66u, 30170u, 120481u, 0xFFFFFFFFu}) {
        variable.LANGUAGE = stray;
        EXPECT_STREQ(TEXT_GetString(TXT_MENU), "Meny") << stray;
        EXPECT_EQ(TEXT_GetLanguageIndex(), 0);
    }
    TEXT_SetLanguage(2);
    EXPECT_STREQ(TEXT_GetString(TEXT_COUNT), "");
    EXPECT_STREQ(TEXT_GetString(0xFFFF), "");

    // A language index past the table changes nothing and names nothing.
    TEXT_SetLanguage(8);
    EXPECT_EQ(Language(), TEXT_ENGLISH_TABLE_OFFSET);
    EXPECT_STREQ(TEXT_GetLanguageName(200), "");
    EXPECT_EQ(TEXT_GetLanguageCode(8), 0);
}

TEST_F(TextTest, CodePageGroupsAndSelectionByCode)
{
    // The part is -1 for a code without a code page. The look-up depends on the code alone and
    // also answers for languages that the image does not hold, such as "kl" or "ar".
    const struct {
        uint16_t code;
        int8_t part;
    } groups[] = {
        {Code('r', 'u'), 5}, {Code('c', 's'), 2}, {Code('i', 'w'), 8}, {Code('z', 'h'), -1},
        {Code('s', 'r'), 2}, {Code('s', 'w'), 1}, {Code('m', 't'), 3}, {Code('k', 'l'), 4},
        {Code('a', 'r'), 6}, {Code('e', 'l'), 7}, {Code('u', 'k'), 5}, {Code('n', 's'), -1},
    };
    for (const auto& group : groups) {
        EXPECT_EQ(TEXT_GetCodePage(group.code), group.part) << std::hex << group.code;
    }

    TEXT_SetLanguageByCode(Code('e', 'n'));
    EXPECT_EQ(Language(), 30169u);
    EXPECT_EQ(LanguageCode(), 0x6E65);
    TEXT_SetLanguageByCode(Code('n', 'e'));  // the letters the wrong way round: no language
    EXPECT_EQ(Language(), 30169u);
}

TEST_F(TextTest, ImageValidityAndAnErasedDatabase)
{
    // The last four bytes of the image are the little-endian checksum of everything before them.
    EXPECT_EQ(CRC32_Compute(TEXT_image, TEXT_image_size - 4),
              TEXT_image[TEXT_image_size - 4] | TEXT_image[TEXT_image_size - 3] << 8 |
                  TEXT_image[TEXT_image_size - 2] << 16 | static_cast<uint32_t>(TEXT_image[TEXT_image_size - 1]) << 24);
    EXPECT_TRUE(TEXT_IsImageValid());
    const uint8_t cleared = 0;
    // Clears the top byte of the stored checksum, so it no longer agrees with the untouched texts.
    // Flash programming can turn ones into zeros without an erase.
    FLASH_Program(TEXT_FLASH_OFFSET + TEXT_image_size - 1, &cleared, 1);
    EXPECT_FALSE(TEXT_IsImageValid());

    FLASH_EraseAll();
    // Erased flash reads 0xFF, yet the count must come back as 0 and not 255. Index 2 is then past
    // the end, so LANGUAGE keeps its 0 and the text is empty.
    EXPECT_EQ(TEXT_GetLanguageCount(), 0);
    TEXT_SetLanguage(2);
    EXPECT_EQ(Language(), 0u);
    EXPECT_STREQ(TEXT_GetString(TXT_MENU), "");
}

}  // namespace
