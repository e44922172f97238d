// Converts the controller's single-byte texts into UTF-16 for the simulator's windows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// One defined byte of a code page and the UTF-16 code unit it stands for.
struct CODEPAGE_Entry {
    uint8_t byte;
    uint16_t unicode;
};

constexpr int CODEPAGE_COUNT = 10;

// Table n - 1 is code page n, numbered like the firmware's ISO 8859 part numbers (5 is the
// Cyrillic Windows page). Each lists its defined bytes in ascending order; entries {0, 0} fill
// the rest.
using CODEPAGE_Tables = std::array<std::array<CODEPAGE_Entry, 256>, CODEPAGE_COUNT>;
extern const CODEPAGE_Tables CODEPAGE_table;

// The code unit of a byte in code page 1..10; 0 for a byte the page does not define. A page
// outside 1..10 (a language in no code-page group reports -1) reads as page 1.
uint16_t CODEPAGE_ToUnicode(uint8_t byte, int code_page);

// One code unit per byte of the whole string; undefined bytes become 0.
std::u16string CODEPAGE_ToWideString(std::string_view bytes, int code_page);
