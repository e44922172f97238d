// Reads the entries of a gettext PO file: context, source text and translation, with the line
// each entry starts on. Comments and the header entry (no context) are skipped.
#pragma once

#include <string>
#include <vector>

#include "diagnostics.h"

struct PoEntry {
    std::string context;  // the TXT_ name
    std::string msgid;    // the English text
    std::string msgstr;   // the language's text; empty means "not translated yet"
    int line = 0;
};

std::vector<PoEntry> ReadPo(const std::string& content, const std::string& fileName, Diagnostics& diag);
