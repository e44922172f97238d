// The text routines of the text-database checks: the one-line caption of a setting with its
// unit, and the letter classification of the capital-letter check in each code page.
#include <gtest/gtest.h>

#include <string>

#include "../firmware_reset.h"
#include "Test_StringData.h"
#include "core/sysvar/flash.h"
#include "core/text.h"

namespace {

class StringDataRoutines : public FirmwareTest {
protected:
    void SetUp() override
    {
        FirmwareTest::SetUp();
        TEXT_Init();
        FLASH_Load();
        TEXT_SetLanguage(kEnglish);
    }

    // Puts the bytes (with their zero) into erased flash and points text `id` of English at them.
    static void PlantEnglishText(uint16_t id, const std::string& bytes)
    {
        constexpr uint32_t kSpare = 0xF0000;
        std::copy(bytes.begin(), bytes.end(), FLASH_buffer + kSpare);
        FLASH_buffer[kSpare + bytes.size()] = 0;
        const uint32_t entry = TEXT_FLASH_OFFSET + TEXT_ENGLISH_TABLE_OFFSET + 4u * id;
        const uint32_t offset = kSpare - TEXT_FLASH_OFFSET;
        for (int i = 0; i < 4; ++i) {
            FLASH_buffer[entry + i] = static_cast<uint8_t>(offset >> (8 * i));
        }
    }

    static constexpr uint8_t kEnglish = 2;
    static constexpr uint16_t kId = 3000;
};

std::string Placeholder(char low, char high)
{
    return std::string("@") + low + high + "@";
}

TEST_F(StringDataRoutines, CaptionWithUnitKeepsTheCaptionAndBracketsTheUnit)
{
    const std::string p = Placeholder('\x12', '\x03');
    const std::string zero = Placeholder('\0', '\0');
    const struct {
        std::string text;
        std::string caption;
    } cases[] = {
        {"Menu", ""},
        {"P constant\\r" + p, "P constant"},
        {"T5 Room\\r" + p + "\xB0" "C", "T5 Room[\xB0" "C]"},
        {"Flow" + p + " K", "Flow[ K]"},
        {"A " + p + " B\\r" + p + "K", "A  B[K]"},
        {"A\\rB\\r" + p, "A\\rB"},
        {"Zero\\r" + zero, "Zero"},
        {"Blanks\\r" + Placeholder(' ', ' ') + "%", "Blanks[%]"},
    };
    for (const auto& c : cases) {
        PlantEnglishText(kId, c.text);
        EXPECT_EQ(Test_StringData_CaptionWithUnit(kId), c.caption) << c.text;
    }
}

TEST_F(StringDataRoutines, CaptionWithUnitTakesAtMostTheFirst255Bytes)
{
    PlantEnglishText(kId, std::string(300, 'x') + "\\r" + Placeholder('\x01', '\x00'));
    EXPECT_EQ(Test_StringData_CaptionWithUnit(kId), "");
    PlantEnglishText(kId, "A\\r" + Placeholder('\x01', '\x00') + std::string(300, 'u'));
    const std::string caption = Test_StringData_CaptionWithUnit(kId);
    EXPECT_EQ(caption.substr(0, 2), "A[");
    EXPECT_LE(caption.size(), 256u);
}

TEST(StringDataLetters, LowerCaseIsToldApartInEachCodePage)
{
    const struct {
        uint8_t byte;
        int code_page;
        bool letter;
        bool upper;
    } cases[] = {
        {'a', 1, true, false},   {'A', 1, true, true},     {'4', 1, false, false},
        {0xE4, 1, false, false},  // a-umlaut: Latin-1 letters count as none
        {0xB3, 2, true, false},   // l with stroke
        {0xA3, 2, true, true},    // capital L with stroke
        {0xE0, 5, true, false},   // Cyrillic a
        {0xC0, 5, true, true},    // Cyrillic A
        {'a', -1, true, false},   // a language in no code-page group reads as page 1
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Test_StringData_IsLetter(c.byte, c.code_page), c.letter) << int(c.byte) << " " << c.code_page;
        if (c.letter) {
            EXPECT_EQ(Test_StringData_IsUpperCase(c.byte, c.code_page), c.upper) << int(c.byte) << " " << c.code_page;
        }
    }
}

}  // namespace
