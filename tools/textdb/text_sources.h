// Reading the text sources: the table of IDs and TXT_ names, one PO file per language (its texts
// by ID) and what the texts need of the variable catalogue. Both the database generator and the
// review table read them through here.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "diagnostics.h"
#include "languages.h"
#include "text_rules.h"

struct SourceFile {
    std::string name;  // for error lines
    std::string content;
};

struct VariableCaption {
    std::string variable;
    unsigned text;  // its caption text ID
};

// What the texts need of the variable catalogue: the IDs placeholders name, and the caption
// text of every variable.
struct VariableCatalogue {
    VariableIds ids;  // "ID_<NAME>" -> variable ID
    std::vector<VariableCaption> captions;
};

struct TextSources {
    SourceFile idTable;                                 // "<id>\t<TXT_NAME>" per line
    std::array<SourceFile, kLanguageCount> languages;  // PO files in image order
    VariableCatalogue variables;
};

// One language's text of one ID.
struct SourceText {
    std::string utf8;         // the language's text; the English msgid when not translated yet
    std::string msgid;        // the English text it translates
    int line = 0;             // 0: missing
    bool translated = false;  // false: the msgstr was empty
};

// Reads a whole file; false, with the reason in diag, when it is missing, unreadable or a folder.
bool ReadSourceFile(const std::string& path, SourceFile& file, Diagnostics& diag);
// Writes a whole file; false when it cannot be written.
bool WriteWholeFile(const std::string& path, const std::string& content);

// Reads ids.tsv and the eight PO files of a texts folder; false, with the reasons in diag, when
// one cannot be read.
bool ReadTextFolder(const std::string& folder, TextSources& sources, Diagnostics& diag);

// The TXT_ names by ID; every ID in order, each name once, kTextCount of them.
std::vector<std::string> ReadIdTable(const SourceFile& file, Diagnostics& diag);


using LanguageTexts = std::array<std::vector<SourceText>, kLanguageCount>;

// Every language's texts by ID (names: the TXT_ names by ID); unknown, repeated and missing
// texts are errors.
LanguageTexts ReadLanguages(const std::array<SourceFile, kLanguageCount>& files,
                            const std::vector<std::string>& names, Diagnostics& diag);

// The variable catalogue (variables.tsv, read with the columns the variable generator gives it):
// each variable's ID, name and caption text ID. Each variable's caption text must be
// TXT_CAPTION_<NAME>.
VariableCatalogue ReadVariableCatalogue(const SourceFile& file, Diagnostics& diag);
