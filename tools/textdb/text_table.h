// The review table of the texts: each ID with its TXT_ name and its eight texts side by side,
// as a self-contained HTML page and as CSV, for reviewers who read one of the languages.
#pragma once

#include <string>
#include <vector>

#include "diagnostics.h"
#include "text_sources.h"

struct TextTable {
    std::vector<std::string> names;  // TXT_ names by ID
    LanguageTexts texts;
};

// Reads every language's texts for the given names; a text that is not valid UTF-8 is an error.
TextTable ReadTextTable(std::vector<std::string> names, const std::array<SourceFile, kLanguageCount>& files,
                        Diagnostics& diag);

// The table as an HTML page: every text escaped, the caption/value separator shown as a symbol,
// placeholders marked, empty and not yet translated texts marked.
std::string TextTableHtml(const TextTable& table);

// The table as CSV (RFC 4180): id, name and the eight languages' own texts, empty where a
// language has not translated a text yet.
std::string TextTableCsv(const TextTable& table);
