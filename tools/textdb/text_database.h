// From the text sources (the table of IDs and names, one PO file per language, the variable IDs
// for placeholders) to the text database image the controller copies into its flash, and the
// C++ the firmware is built from.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "diagnostics.h"
#include "languages.h"
#include "text_sources.h"

struct TextDatabase {
    std::vector<std::string> names;  // TXT_ names by ID
    std::vector<uint8_t> image;
};

// Image layout: the language count, the eight language entries, the eight text tables, then the
// string pool (language names at its end) and the CRC-32 of everything before it.
constexpr uint32_t kLanguageEntriesOffset = 1;
constexpr uint32_t kTablesOffset = kLanguageEntriesOffset + 8 * kLanguageCount;
constexpr uint32_t kTableSize = 4 * kTextCount;
constexpr uint32_t kPoolOffset = kTablesOffset + kLanguageCount * kTableSize;
// What the flash holds behind the variable database.
constexpr uint32_t kMaxImageSize = 0x100000 - 78151;

// Reads, encodes and checks every text; empty when anything was refused (the reasons are in diag).
TextDatabase GenerateTextDatabase(const TextSources& sources, Diagnostics& diag);

// The header with the TXT_ constants and the source holding the image.
std::string TextIdsHeader(const std::vector<std::string>& names);
std::string TextImageSource(const std::vector<uint8_t>& image);
