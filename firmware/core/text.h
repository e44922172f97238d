// The text database in the flash: texts by ID in the current language, the language table,
// code pages and the decimal separator.
#pragma once

#include <cstdint>

#include "gen/text_ids.h"

constexpr uint16_t TEXT_COUNT = 3763;
constexpr uint8_t TEXT_LANGUAGE_COUNT = 8;
constexpr uint32_t TEXT_FLASH_OFFSET = 78151;          // where power-up puts the image
constexpr uint32_t TEXT_TABLES_OFFSET = 65;            // image offset of the first text table
constexpr uint32_t TEXT_TABLE_SIZE = 4 * TEXT_COUNT;   // 15052: one offset per text
constexpr uint32_t TEXT_ENGLISH_TABLE_OFFSET = TEXT_TABLES_OFFSET + 2 * TEXT_TABLE_SIZE;  // 30169
constexpr uint16_t TEXT_BUFFER_SIZE = 100;             // at most 99 characters and the zero

// One language entry of the image header: its table's offset and its name string's offset.
struct TextLanguage {
    uint32_t table_offset;
    uint32_t name_offset;
};

// Hands the built-in image to the flash; power-up calls it before FLASH_Load.
void TEXT_Init();
// The text of an ID in the current language, placeholders kept, in a static buffer that the
// next call overwrites.
const char* TEXT_GetString(uint16_t id);
uint8_t TEXT_GetLanguageCount();
void TEXT_SetLanguage(uint8_t index);
uint8_t TEXT_GetLanguageIndex();
// The language's own name (its name string after the code and the blank), in the static buffer.
const char* TEXT_GetLanguageName(uint8_t index);
// The two-letter code, first letter in the low byte.
uint16_t TEXT_GetLanguageCode(uint8_t index);
// Selects the first language with this code (first letter in the high byte); none: no change
// and false.
bool TEXT_SetLanguageByCode(uint16_t code);
// The ISO 8859 part (1..8) of a language code's group (first letter in the high byte); -1: none.
int8_t TEXT_GetCodePage(uint16_t code);
int8_t TEXT_GetCurrentCodePage();
char TEXT_GetDecimalSeparator();
bool TEXT_IsImageValid();
