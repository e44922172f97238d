// The text database in the flash: texts by ID in the current language, the language table,
// code pages and the decimal separator. Every read goes to the flash; only one static buffer
// holds a text.
#include "core/text.h"

#include <cstring>

#include "core/sysvar/flash.h"
#include "core/sysvar/sysvar.h"
#include "core/text_image.h"

namespace {

char text_buffer[TEXT_BUFFER_SIZE];

constexpr uint32_t kLanguageEntries = 1;  // image offset of the TextLanguage entries
constexpr uint8_t kNoLanguages = 0xFF;    // an erased count byte
constexpr uint8_t kNameCodeLength = 3;    // "xx " before a language's own name

// The language codes of each ISO 8859 part, in the order they are searched; the first match wins.
struct CodePageGroup {
    int8_t part;
    const char* codes;  // two letters a code, run together
};

constexpr CodePageGroup kCodePageGroups[] = {
    {1, "frescaeuptitsqrmnldedasvnofifoisgagdenafsw"},
    {2, "cshuplrohrskslsr"},
    {3, "mt"},
    {4, "etlvltkl"},
    {5, "bgbemkrusruk"},
    {6, "ar"},
    {7, "el"},
    {8, "iwji"},
};

uint32_t LittleEndianWord(const uint8_t* bytes)
{
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

uint32_t ReadWord(uint32_t image_offset)
{
    uint8_t bytes[4] = {};
    FLASH_Read(TEXT_FLASH_OFFSET + image_offset, bytes, sizeof bytes);
    return LittleEndianWord(bytes);
}

TextLanguage ReadLanguage(uint8_t index)
{
    const uint32_t entry = kLanguageEntries + 8u * index;
    return {ReadWord(entry), ReadWord(entry + 4)};
}

bool IsLanguage(uint8_t index)
{
    return index < TEXT_GetLanguageCount() && index < TEXT_LANGUAGE_COUNT;
}

// The current table: LANGUAGE when it is one of the eight table offsets, else the first table,
// so that a stray value never makes the texts come from elsewhere in the flash.
uint32_t CurrentTable()
{
    const uint32_t table = variable.LANGUAGE;
    const bool known = table >= TEXT_TABLES_OFFSET && (table - TEXT_TABLES_OFFSET) % TEXT_TABLE_SIZE == 0 &&
                       (table - TEXT_TABLES_OFFSET) / TEXT_TABLE_SIZE < TEXT_LANGUAGE_COUNT;
    return known ? table : TEXT_TABLES_OFFSET;
}

// Reads a string of the image into the static buffer; nothing for an offset outside the flash.
const char* ReadImageString(uint32_t image_offset)
{
    text_buffer[0] = 0;
    if (image_offset < FLASH_SIZE - TEXT_FLASH_OFFSET) {
        FLASH_ReadString(TEXT_FLASH_OFFSET + image_offset, text_buffer, TEXT_BUFFER_SIZE);
    }
    return text_buffer;
}

uint16_t CodeOf(const char* letters)
{
    return static_cast<uint16_t>((static_cast<uint8_t>(letters[0]) << 8) | static_cast<uint8_t>(letters[1]));
}

// A code with the first letter in the low byte, as stored, turned to first-letter-high.
uint16_t Swapped(uint16_t code)
{
    return static_cast<uint16_t>((code << 8) | (code >> 8));
}

}  // namespace

void TEXT_Init()
{
    FLASH_SetTextDatabase(TEXT_image, TEXT_image_size);
}

const char* TEXT_GetString(uint16_t id)
{
    if (id >= TEXT_COUNT) {
        text_buffer[0] = 0;
        return text_buffer;
    }
    return ReadImageString(ReadWord(CurrentTable() + 4u * id));
}

uint8_t TEXT_GetLanguageCount()
{
    const uint8_t count = FLASH_ReadByte(TEXT_FLASH_OFFSET);
    return count == kNoLanguages ? 0 : count;
}

void TEXT_SetLanguage(uint8_t index)
{
    if (!IsLanguage(index)) {
        return;
    }
    variable.LANGUAGE = ReadLanguage(index).table_offset;
    variable.LANGUAGE_ISO639_1 = TEXT_GetLanguageCode(index);
}

uint8_t TEXT_GetLanguageIndex()
{
    for (uint8_t index = 0; IsLanguage(index); ++index) {
        if (ReadLanguage(index).table_offset == variable.LANGUAGE) {
            return index;
        }
    }
    return 0;
}

const char* TEXT_GetLanguageName(uint8_t index)
{
    if (!IsLanguage(index)) {
        text_buffer[0] = 0;
        return text_buffer;
    }
    const char* name = ReadImageString(ReadLanguage(index).name_offset);
    return name + strnlen(name, kNameCodeLength);
}

uint16_t TEXT_GetLanguageCode(uint8_t index)
{
    if (!IsLanguage(index)) {
        return 0;
    }
    const uint32_t name = ReadLanguage(index).name_offset;
    if (name >= FLASH_SIZE - TEXT_FLASH_OFFSET - 1) {
        return 0;
    }
    return static_cast<uint16_t>(FLASH_ReadByte(TEXT_FLASH_OFFSET + name) |
                                 (FLASH_ReadByte(TEXT_FLASH_OFFSET + name + 1) << 8));
}

bool TEXT_SetLanguageByCode(uint16_t code)
{
    for (uint8_t index = 0; IsLanguage(index); ++index) {
        if (Swapped(TEXT_GetLanguageCode(index)) == code) {
            TEXT_SetLanguage(index);
            return true;
        }
    }
    return false;
}

int8_t TEXT_GetCodePage(uint16_t code)
{
    for (const CodePageGroup& group : kCodePageGroups) {
        for (const char* letters = group.codes; *letters != 0; letters += 2) {
            if (CodeOf(letters) == code) {
                return group.part;
            }
        }
    }
    return -1;
}

int8_t TEXT_GetCurrentCodePage()
{
    return TEXT_GetCodePage(Swapped(TEXT_GetLanguageCode(TEXT_GetLanguageIndex())));
}

char TEXT_GetDecimalSeparator()
{
    return variable.LANGUAGE == TEXT_ENGLISH_TABLE_OFFSET ? '.' : ',';
}

bool TEXT_IsImageValid()
{
    // The built-in image ends in the CRC-32 of the bytes before it.
    const uint32_t crc_offset = TEXT_image_size - 4;
    return ReadWord(crc_offset) == LittleEndianWord(TEXT_image + crc_offset);
}
