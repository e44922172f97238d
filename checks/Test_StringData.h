// The text routines of the text-database checks, shared with their unit tests.
#pragma once

#include <cstdint>
#include <string>

constexpr uint16_t TEST_STRINGDATA_TEXT_SIZE = 512;

// The text of the identifier in the current language, read whole (at most 511 bytes) from the
// flash image into one static buffer that the next call overwrites.
const char* Test_StringData_GetText(uint16_t id);
// Reloads the flash image and returns the number of texts per language; 0 without two languages.
uint16_t Test_StringData_TextCount();
// A setting's text as one line without its value: the caption, and the unit after the last
// placeholder in square brackets ("T5 Room[°C]"); empty for a text without a placeholder.
std::string Test_StringData_CaptionWithUnit(uint16_t id);
// Whether the byte is a letter, and an upper-case one, in the code page 1..10. Bytes whose code
// unit lies in 0x80..0xFF count as no letter; any other page reads as page 1.
bool Test_StringData_IsLetter(uint8_t byte, int code_page);
bool Test_StringData_IsUpperCase(uint8_t byte, int code_page);
